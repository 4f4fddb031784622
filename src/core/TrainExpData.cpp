/*
 * Parses the comma-separated numbers of expInput into exps behind two leading zeros, so "10, 20"
 * gives {0, 0, 10, 20} and the first number sits at index 2.
 */
#include "core/TrainExpData.h"

#include <charconv>
#include <string_view>

namespace rg {

bool TrainExpData::UpdateExp() {
    exps = {0, 0};
    std::string_view input = expInput;
    size_t start = 0;
    while (true) {
        size_t comma = input.find(',', start);
        std::string_view piece =
            input.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
            piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t' || piece.back() == '\r'))
            piece.remove_suffix(1);
        int value = 0;
        auto r = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // One bad piece rejects the whole input and leaves exps empty, without the zeros. Empty
        // text and a trailing comma, as in "10,", fail here too.
        if (piece.empty() || r.ec != std::errc() || r.ptr != piece.data() + piece.size()) {
            exps.clear();
            return false;
        }
        exps.push_back(value);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

}  // namespace rg
