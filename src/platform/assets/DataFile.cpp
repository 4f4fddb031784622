/*
 * Loads a data file whole and, for JSON, parses it, turning a failed read or a syntax error into
 * one entry in the caller's DataErrors.
 */
#include "platform/assets/DataFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rg {

bool ReadTextFile(const std::string& path, std::string& out) {
    std::error_code ec;
    // Some platforms let a stream open a folder, so this test comes first.
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    // An empty file sets the fail state on s, not bad on in, so it still reads as an empty text.
    if (in.bad()) return false;
    out = s.str();
    return true;
}

std::string ReadFailure(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "is a folder, not a file";
    return "the file is missing or cannot be read";
}

bool ReadJsonFile(const std::string& path, DataErrors& errors, JsonParse& parse) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        errors.Add(1, "", ReadFailure(path));
        return false;
    }
    parse = ParseJson(text);
    if (!parse.ok) {
        errors.Add(parse.errorLine, "", parse.error);
        return false;
    }
    return true;
}

}  // namespace rg
