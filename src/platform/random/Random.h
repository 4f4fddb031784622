#pragma once
#include <cstdint>

namespace rg {

// The world's seeded generator (xoshiro128**). Every random draw of a session goes through one of these,
// so a seed and an input script replay a session exactly. The distributions are our own, not the
// standard library's, whose results differ between implementations.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint32_t NextU32();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform integer in [min, max], both ends included.
    int RangeInclusive(int min, int max);
    // True with probability p (0..1).
    bool Chance(float p) { return Value01Exclusive() < p; }

private:
    float Value01Exclusive();  // [0, 1)
    uint32_t Below(uint32_t bound);
    uint32_t s_[4] = {};
    uint64_t seed_ = 0;
};

}  // namespace rg
