#pragma once
#include <string>

#include "platform/assets/DataErrors.h"
#include "platform/assets/Json.h"

namespace rg {

// The whole file as bytes; false when it is missing, unreadable or a folder.
bool ReadTextFile(const std::string& path, std::string& out);
// Why ReadTextFile failed on `path`, for a data message: "the file is missing or cannot be read", or
// "is a folder, not a file".
std::string ReadFailure(const std::string& path);

// Reads and parses a JSON file. A missing file or a syntax error is added to `errors` (line 1 for the
// missing file, the parser's line otherwise) and returns false.
bool ReadJsonFile(const std::string& path, DataErrors& errors, JsonParse& parse);

}  // namespace rg
