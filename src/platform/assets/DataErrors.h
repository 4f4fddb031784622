#pragma once
#include <string>
#include <vector>

namespace rg {

// Collects the errors of loading one data file, each as "file:line: field: what is wrong".
class DataErrors {
public:
    explicit DataErrors(std::string file) : file_(std::move(file)) {}
    void Add(int line, const std::string& field, const std::string& what);
    bool ok() const { return messages_.empty(); }
    const std::vector<std::string>& messages() const { return messages_; }
    const std::string& file() const { return file_; }
    // Every message, one per line.
    std::string Report() const;
    void Append(const DataErrors& other);

private:
    std::string file_;
    std::vector<std::string> messages_;
};

}  // namespace rg
