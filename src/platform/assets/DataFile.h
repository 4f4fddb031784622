#pragma once
#include <string>

#include "platform/assets/DataErrors.h"
#include "platform/assets/Json.h"

namespace rg {

// The whole file as bytes; false when it is missing or unreadable.
bool ReadTextFile(const std::string& path, std::string& out);

// Reads and parses a JSON file. A missing file or a syntax error is added to `errors` (line 1 for the
// missing file, the parser's line otherwise) and returns false.
bool ReadJsonFile(const std::string& path, DataErrors& errors, JsonParse& parse);

}  // namespace rg
