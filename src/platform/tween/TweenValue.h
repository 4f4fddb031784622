#pragma once
#include <type_traits>

#include "platform/math/MathUtil.h"
#include "platform/math/Vec.h"

namespace rg {

// The value types a getter/setter tween can drive, each spread over up to four floats so that one
// interpolation serves every type.
enum class TweenValueKind : uint8_t { Float, Int, Vec2, Vec3, Color };

template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr TweenValueKind kKind = TweenValueKind::Float;
    static void Write(float v, float* out) { out[0] = v; }
    static float Read(const float* in) { return in[0]; }
};
template <>
struct TweenValue<int> {
    static constexpr TweenValueKind kKind = TweenValueKind::Int;
    static void Write(int v, float* out) { out[0] = static_cast<float>(v); }
    // Integer tweens round to the nearest integer, ties to even, like every integer the game derives.
    static int Read(const float* in) { return math::RoundHalfEven(in[0]); }
};
template <>
struct TweenValue<Vec2> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vec2;
    static void Write(Vec2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vec2 Read(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValue<Vec3> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vec3;
    static void Write(Vec3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vec3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr TweenValueKind kKind = TweenValueKind::Color;
    static void Write(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <class T>
inline constexpr bool kIsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

}  // namespace rg
