#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace rg {

class World;

// What the sound and the outside services hold in memory at one moment, each with the bound it must stay
// within however long the game is played: a record of the latest events is capped where it is kept; what
// waits to be answered or is playing must drain back to where it was.
struct ServiceHolding {
    const char* what;
    size_t count = 0;
    size_t cap = 0;  // the record's own cap, or 0 when it must drain back instead
};

struct ServiceHoldings {
    std::vector<ServiceHolding> items;
    static ServiceHoldings Of(World& world);
    // "analytics events 256/256, ..." (the drained ones without a cap).
    std::string Text() const;
    // Each item over its cap or, uncapped, over `baseline`'s count by more than `slack` (none when the
    // baseline lacks it): "ad answers due 40 above the baseline's 2".
    std::vector<std::string> Over(const ServiceHoldings& baseline, size_t slack) const;
    // The larger of each item's counts (the same items, in the same order).
    void KeepHighest(const ServiceHoldings& now);
};

}  // namespace rg
