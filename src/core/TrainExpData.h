#pragma once
#include <string>
#include <vector>

namespace rg {

// Cumulative experience thresholds of the train levels: exps[L] is the total at which level L was
// reached, exps[L + 1] the total needed for level L + 1. Entries 0 and 1 are 0.
struct TrainExpData {
    std::string expInput;  // authoring input: comma-separated thresholds
    std::vector<int> exps;

    // Rebuilds exps from expInput; an empty or non-numeric piece leaves exps cleared and returns false.
    bool UpdateExp();
    // The highest level the thresholds describe.
    int maxLevel() const { return static_cast<int>(exps.size()) - 1; }
};

}  // namespace rg
