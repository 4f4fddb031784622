/*
 * Gathers messages in the form "file:line: field: what", leaving out an empty field, and joins
 * them one per line.
 */
#include "platform/assets/DataErrors.h"

namespace rg {

void DataErrors::Add(int line, const std::string& field, const std::string& what) {
    std::string m = file_ + ":" + std::to_string(line) + ": ";
    if (!field.empty()) m += field + ": ";
    messages_.push_back(m + what);
}

std::string DataErrors::Report() const {
    std::string out;
    for (auto& m : messages_)
        out += m + "\n";
    return out;
}

void DataErrors::Append(const DataErrors& other) {
    // The copied messages already carry their own file name, so a merged report still shows where
    // each came from.
    messages_.insert(messages_.end(), other.messages_.begin(), other.messages_.end());
}

}  // namespace rg
