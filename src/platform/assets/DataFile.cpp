#include "platform/assets/DataFile.h"

#include <fstream>
#include <sstream>

namespace rg {

bool ReadTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool ReadJsonFile(const std::string& path, DataErrors& errors, JsonParse& parse) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        errors.Add(1, "", "the file is missing or cannot be read");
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
