/*
 * Checks the easing curves as plain functions of time from 0 to 1, without an engine. Fixed points
 * pin each formula, while sweeps and paired samples check the shape between them: symmetry,
 * overshoot and steady rise. EaseName labels the failures, since most checks run in loops over
 * many curves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using namespace rg;

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a curve added within kEaseCount is covered here without editing
    // the test.
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-6f) << EaseName(ease);
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-6f) << EaseName(ease);
    }
}

// Most in-out curves are the in curve at double speed and half height up to the middle: InOutQuad
// at 0.25 is 0.5 * 0.5² = 0.125. InOutBack differs, because its overshoot is scaled by 1.525 to
// 2.59491, which gives 0.125 * (3.59491 * 0.5 - 2.59491) = -0.09968.
TEST(TweenEase, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1 - std::sqrt(0.5f))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 1 - 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, 0.5f * (1 - std::sqrt(0.75f))},
        // Back: dips below 0 going in, overshoots 1 going out (1.0877 at the half).
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        // Elastic: at the half the out curve is 1 + 2^-5 * sin(5π/6) = 1.015625.
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        // Bounce: the out curve's first landing is at t = 1 / 2.75.
        {Ease::OutBounce, 1 / 2.75f, 1},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

// The second half must be the first turned about the point (0.5, 0.5), so values at t and 1 - t
// add up to 1, for example at 0.3 and 0.7. This covers the half that the table of known values
// often leaves out.
TEST(TweenEase, InOutCurvesAreSymmetricAboutTheHalf) {
    const Ease inOut[] = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                          Ease::InOutElastic, Ease::InOutBounce};
    for (Ease ease : inOut) {
        for (float t : {0.1f, 0.3f, 0.45f}) {
            EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1 - t), 1, 1e-5f)
                << EaseName(ease) << " at " << t;
        }
    }
}

TEST(TweenEase, OutBackOvershootsByItsSettingAndOutElasticRingsAboveOne) {
    float peakDefault = 0, peakStrong = 0, peakElastic = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000;
        peakDefault = std::max(peakDefault, EaseValue(Ease::OutBack, t));
        // The third argument replaces the default overshoot. For a setting s the peak lies 4s³ /
        // (27(s + 1)²) above 1: about 0.1 for 1.70158 and about 0.38 for 4.
        peakStrong = std::max(peakStrong, EaseValue(Ease::OutBack, t, 4));
        peakElastic = std::max(peakElastic, EaseValue(Ease::OutElastic, t));
    }
    // The usual overshoot 1.70158 is the one that peaks 10% past the end.
    EXPECT_NEAR(peakDefault, 1.1f, 1e-3f);
    EXPECT_GT(peakStrong, peakDefault + 0.1f);
    // The first swing is the highest; at t = 0.15 the curve is already 1 + 2^-1.5, about 1.354.
    EXPECT_GT(peakElastic, 1.3f);
    // Elastic amplitude above one swings wider; a longer period swings fewer times.
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f, 2), EaseValue(Ease::OutElastic, 0.1f));
}

TEST(TweenEase, MonotonicCurvesNeverStepBack) {
    // Back, Elastic and Bounce curves are left out because they reverse direction by design.
    const Ease monotonic[] = {
        Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
        Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
        Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,  Ease::OutExpo,
        Ease::InOutExpo,  Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc};
    for (Ease ease : monotonic) {
        float last = 0;
        for (int i = 1; i <= 200; ++i) {
            float v = EaseValue(ease, static_cast<float>(i) / 200);
            // The small slack admits float rounding where a curve is nearly flat and neighbouring
            // samples almost coincide.
            EXPECT_GE(v, last - 1e-6f) << EaseName(ease) << " at step " << i;
            last = v;
        }
    }
}
