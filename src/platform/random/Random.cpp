/*
 * Expands a 64-bit seed into four 32-bit state words and derives integers and floats from them.
 * The draws all come from NextU32, which advances the state, so the order and number of calls
 * decide what later calls return. The integer ranges share Below for an unbiased result.
 */
#include "platform/random/Random.h"

namespace rg {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would yield zeros forever, since the step only shifts, rotates and xors.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 so that 1.0 itself can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Value01Exclusive() {
    // The largest draw gives 16777215 / 16777216, just under 1.
    return static_cast<float>(NextU32() >> 8) / 16777216.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

uint32_t Random::Below(uint32_t bound) {
    // Lemire's unbiased bounded draw.
    uint64_t m = static_cast<uint64_t>(NextU32()) * bound;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound, 4 for a bound of 6; redrawing lows under it evens out the
        // results.
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, because the difference of two ints can overflow int.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

int Random::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // The full int range spans 2^32 values, too many for Below's 32-bit bound.
    if (span > 0xFFFFFFFFull) return static_cast<int>(NextU32());
    return static_cast<int>(static_cast<int64_t>(min) + Below(static_cast<uint32_t>(span)));
}

}  // namespace rg
