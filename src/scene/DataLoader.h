#pragma once
#include <memory>
#include <string>
#include <vector>

#include "scene/GameData.h"

namespace rg {

// Reads and checks every data file of a folder with the game's own rules. Any error refuses the whole
// folder; each message reads "file:line: field: what is wrong".
class DataLoader {
public:
    struct Result {
        std::unique_ptr<GameData> data;  // null when any file was refused
        std::vector<std::string> errors;
    };
    static Result Load(const std::string& dir);
    // Adds the skeletons of one skeleton file to `data`; a name another file already gave is refused.
    static void LoadSkeletonFile(const std::string& path, GameData& data, std::vector<std::string>& errors);
};

}  // namespace rg
