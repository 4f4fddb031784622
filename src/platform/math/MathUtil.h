#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/Vec.h"

namespace rg::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Rounds to the nearest integer with ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Every scaled integer in the game goes through here, with the product formed in single precision,
// so that the same inputs give the same integers on every machine.
// Saturates: a value past the int range gives the nearest end of it, and NaN gives 0, so that no product
// of authored numbers can reach an undefined conversion.
inline int32_t RoundHalfEven(float value) {
    // nearbyint rounds in the current mode, which the program never changes from to-nearest-even.
    const float r = std::nearbyint(value);
    if (std::isnan(r)) return 0;
    if (r >= 2147483648.0f) return INT32_MAX;
    if (r <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(r);
}
// value * rate formed in single precision, then rounded half to even.
inline int32_t RoundedProduct(int32_t value, float rate) {
    float product = static_cast<float>(value) * rate;
    return RoundHalfEven(product);
}

// Rotates v by `degrees` counter-clockwise around the z axis.
inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Angle in degrees of v measured counter-clockwise from +x, in (-180, 180].
inline float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x) * kRad2Deg;
}
// Signed angle in degrees from `from` to `to`, in [-180, 180].
inline float SignedAngle(Vec2 from, Vec2 to) {
    float a = AngleOf(to) - AngleOf(from);
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}
// Wraps an angle in degrees into (-180, 180].
inline float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace rg::math
