#pragma once
#include <vector>

#include "platform/world/Template.h"

namespace rg {

// The boss templates, indexed by the boss index of the level table (template 0 is never spawned).
struct BossData {
    std::vector<const Template*> baseBoss;
};

}  // namespace rg
