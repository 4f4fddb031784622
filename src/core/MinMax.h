#pragma once
#include "platform/random/Random.h"
#include "platform/world/World.h"

namespace rg {

// Authored ranges; GetRandom includes both ends. Draws go through the world's generator.
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    float GetRandom(Random& random) const { return random.Range(min, max); }
    float GetRandom() const { return GetRandom(World::Current()->random()); }
};

struct MinMaxInt {
    int min = 0;
    int max = 0;
    int GetRandom(Random& random) const { return random.RangeInclusive(min, max); }
    int GetRandom() const { return GetRandom(World::Current()->random()); }
};

}  // namespace rg
