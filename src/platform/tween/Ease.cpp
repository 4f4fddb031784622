/*
 * Computes easing curves as plain functions of progress, with no state kept between calls.
 * EaseValue first settles the overshoot, then picks a formula by curve; the bounce and elastic
 * shapes come from helpers, and their InOut forms are two half-size copies joined at (0.5, 0.5).
 * EaseName gives the matching text from a table in enum order.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace rg {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas that meet at height 1. As n is d squared, the first reaches 1 at t = 1/d. The
// next dips to 0.75 at 1.5/d and is back at 7.5625 * (0.5/2.75)^2 + 0.75 = 1 at 2/d; the last two
// dip to 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude a (at least 1) and period p: the phase shift s makes the curve start at 0.
float ElasticShift(float a, float p) {
    // The shift solves sin(s * 2pi / p) = 1 / a. For a = 2 that gives p / 12, for a = 1 it gives p
    // / 4. Below 1 the arcsine would have no answer, so p / 4 is used there too.
    return a <= 1 ? p / 4 : p / kTwoPi * std::asin(1 / a);
}

float InElastic(float t, float a, float p) {
    // The ends are pinned because the exponential does not reach zero: at t = 0 it is still 2^-10.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = ElasticShift(a, p);
    return -(a * std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = ElasticShift(a, p);
    return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    // Relies on the enum order, with the Elastic and Bounce curves last. Bounce ignores the value,
    // so 1 matters to Elastic alone as its amplitude.
    if (overshoot < 0) overshoot = ease >= Ease::InElastic ? 1.0f : kDefaultBackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(kPi * t));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The InOut power curves scale each half to meet at 0.5: here 2 * 0.25, for the cubic
            // 4 * 0.125, for the quartic 8 / 16, for the quintic 16 / 32.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 1 - t;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1 - t;
            return 1 - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 1 - t;
            return 1 - 16 * u * u * u * u * u;
        }
        case Ease::InExpo:
            // Pinned at 0, since the formula gives 2^-10 there.
            return t <= 0 ? 0 : std::exp2(10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(10 - 20 * t);
        case Ease::InCirc:
            // fmax keeps the root's argument from going negative when t lies a little beyond 1.
            return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(std::fmax(0.0f, 1 - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t)));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1 - u * u)) + 1);
        }
        case Ease::InBack:
            // Negative until t passes overshoot / (overshoot + 1), about 0.63 for 1.70158; at t =
            // 0.3 the value is about -0.08.
            return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            float s = overshoot * 1.525f;
            if (t < 0.5f) {
                float u = 2 * t;
                return 0.5f * (u * u * ((s + 1) * u - s));
            }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InElastic:
            return InElastic(t, overshoot, period > 0 ? period : 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, overshoot, period > 0 ? period : 0.3f);
        case Ease::InOutElastic: {
            float p = period > 0 ? period : 0.45f;
            if (t < 0.5f) return 0.5f * InElastic(2 * t, overshoot, p);
            return 0.5f * OutElastic(2 * t - 1, overshoot, p) + 0.5f;
        }
        case Ease::InBounce:
            // The Out curve turned by half a turn: read backwards and taken from 1.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * (1 + OutBounce(2 * t - 1));
    }
    // Reached only by a value that is no enumerator, which then runs linearly.
    return t;
}

const char* EaseName(Ease ease) {
    // The names must follow the enum's order. Too few of them would still compile and leave null
    // pointers at the end.
    static constexpr const char* kNames[kEaseCount] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

}  // namespace rg
