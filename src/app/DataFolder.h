#pragma once
#include <string>
#include <vector>

namespace rg {

// Where the game finds its data/ when no --data names it: next to the executable (a build tree), then
// the installed share folder (beside the executable's bin/, then the one the build was configured for),
// then the current folder.
class DataFolder {
public:
    // The folders looked at, in order.
    static std::vector<std::string> Candidates();
    // The first candidate that holds the level table; empty when none does.
    static std::string Find();
    // What to tell the user when none is found: the folders tried and the --data option.
    static std::string NotFoundMessage();
};

}  // namespace rg
