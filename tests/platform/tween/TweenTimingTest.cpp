/*
 * Checks when tweens read, move and finish, by feeding them hand-chosen time steps. A test builds
 * tweens through a rig, whose steps advance them, and then compares a captured local variable with
 * the value worked out for that moment. The getter and setter lambdas hold references to those
 * locals, so the variable is at once the tween's input and its output. Progress happens only
 * inside a step, apart from an explicit completion, so a value set between steps stays put until
 * the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tween/TweenTestSupport.h"

using namespace rg;
using rgtest::TweenRig;

TEST(TweenTiming, PlaysAtOnceButFirstMovesOnTheNextUpdateReadingItsStartThen) {
    TweenRig rig;
    float x = 0;
    int reads = 0;
    // The comma expression counts the read and still yields x, so `reads` shows exactly when the
    // engine asks for the start value. A start of 5 and an end of 10 give 7.5 at half time; a
    // start taken at creation would give 5.
    Tween t =
        rig.tweens.To([&] { return ++reads, x; }, [&](float v) { x = v; }, 10.0f, 1).SetEase(Ease::Linear);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(reads, 0);  // nothing read at creation
    x = 5;                // moved by someone else before the first update: the tween starts from here
    rig.Step(0.5f);
    EXPECT_EQ(reads, 1);
    EXPECT_FLOAT_EQ(x, 7.5f);
    rig.Step(0.5f);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenTiming, DelayWaitsThenStartsWithTheLeftOverTime) {
    TweenRig rig;
    float x = 0;
    std::vector<float> seen;
    // The callback records x itself, which pins down its place in the update: it must run after
    // the delay but before the first write, or it would record 4 instead of 2.
    rig.Linear(x, 10, 1).SetDelay(0.5f).OnStart([&] { seen.push_back(x); });
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_TRUE(seen.empty());
    x = 2;  // still in the delay: this is the value the tween will start from
    // The two steps make 0.75 s, so 0.25 s is left once the 0.5 s delay is used up. That remainder
    // moves the tween in the same step: 2 + 8 * 0.25 = 4. Dropping it would leave x at 2.
    rig.Step(0.5f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 2);
    EXPECT_FLOAT_EQ(x, 2 + 8 * 0.25f);
}

TEST(TweenTiming, CallbacksRunInTheirOrderOncePerEvent) {
    TweenRig rig;
    float x = 0;
    Tween t = rig.Linear(x, 1, 0.5f)
                  .SetLoops(2)
                  .OnStart(rig.Note("start"))
                  .OnStepComplete(rig.Note("step"))
                  .OnComplete(rig.Note("complete"))
                  .OnKill(rig.Note("kill"));
    int updates = 0;
    // Added through the stored handle after the chain has ended, which works because the tween has
    // not been stepped yet.
    t.OnUpdate([&] { ++updates; });
    // Four quarter seconds cover two loops of 0.5 s. The second loop's end is the tween's end too,
    // so step, complete and kill follow one another in that last frame, and the update callback
    // still counts it.
    rig.Step(0.25f, 4);
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 4);
}

TEST(TweenTiming, ScaledTweensUseGameTimeUnscaledOnesRealTime) {
    TweenRig rig;
    float scaled = 0, unscaled = 0, fast = 0;
    rig.Linear(scaled, 1, 1);
    rig.Linear(unscaled, 1, 1).SetUnscaled();
    rig.Linear(fast, 1, 1).SetTimeScale(2);
    // The first argument is game time and the second is real time. With no game time the scaled
    // tweens stay at 0, even the one with its own time scale of 2, because that factor multiplies
    // a zero delta.
    rig.tweens.Update(0, 0.25f);  // time scale 0: only real time passes
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);
    EXPECT_FLOAT_EQ(fast, 0);
    // The doubled tween gets 0.25 * 2 = 0.5 s of progress, while the unscaled one adds 0.25 to the
    // 0.25 it already had.
    rig.tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_FLOAT_EQ(fast, 0.5f);
}

TEST(TweenTiming, ValueTypesInterpolateEveryComponent) {
    TweenRig rig;
    int i = 0;
    Vec2 v2{};
    Vec3 v3{};
    Color c = Color::Black();
    auto lin = Ease::Linear;
    rig.tweens.To([&] { return i; }, [&](int v) { i = v; }, 10, 1).SetEase(lin);
    rig.tweens.To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -4}, 1).SetEase(lin);
    rig.tweens.To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{1, 2, 3}, 1).SetEase(lin);
    rig.tweens.To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 0}, 1).SetEase(lin);
    // Starts outside the 10 to 20 range, so a setter that never ran could not pass. This form
    // takes its start as an argument and has no getter.
    float virtualValue = -1;
    rig.tweens.Float(10, 20, 1, [&](float v) { virtualValue = v; }).SetEase(lin);
    rig.Step(0.25f);
    EXPECT_EQ(i, 2);  // 2.5 rounds half to even
    EXPECT_EQ(v2, (Vec2{0.5f, -1}));
    EXPECT_EQ(v3, (Vec3{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(c, (Color{0.25f, 0.125f, 0, 0.75f}));
    EXPECT_FLOAT_EQ(virtualValue, 12.5f);
    // Total time is 0.35 s, so the integer stands at 3.5 and rounds up to 4, whereas 2.5 went down
    // to 2. Plain rounding up of halves would have given 3 in the earlier check.
    rig.Step(0.1f);
    EXPECT_EQ(i, 4);  // 3.5 rounds half to even
    // Overshoots the 1 s length on purpose: the values must stop at their ends and not run past
    // them.
    rig.Step(1);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0}));
    EXPECT_FLOAT_EQ(virtualValue, 20);
}

TEST(TweenTiming, DefaultEaseIsOutQuadAndRelativeAddsToTheStart) {
    TweenRig rig;
    float a = 0, b = 3;
    rig.tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1);
    rig.tweens.To([&] { return b; }, [&](float v) { b = v; }, 2.0f, 1).SetRelative().SetEase(Ease::Linear);
    rig.Step(0.5f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75. The relative tween treats 2 as an offset, so
    // it runs from 3 to 5 and passes 4 at the middle.
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 4);
    rig.Step(0.5f);
    EXPECT_FLOAT_EQ(b, 5);
}

TEST(TweenTiming, DelayedCallRunsAfterItsDelayAndAtOnceWhenCompleted) {
    TweenRig rig;
    int calls = 0;
    rig.tweens.DelayedCall(0.3f, [&] { ++calls; });
    // Adds 10 where the other call adds 1, so a single counter tells which of them ran. Completing
    // it runs the callback inside that call, without another step.
    Tween early = rig.tweens.DelayedCall(5, [&] { calls += 10; });
    rig.Step(0.2f);
    EXPECT_EQ(calls, 0);
    rig.Step(0.2f);
    EXPECT_EQ(calls, 1);
    early.Complete();
    EXPECT_EQ(calls, 11);
}

TEST(TweenSpeedBased, DurationIsDistanceOverSpeedAtTheFirstMove) {
    struct Case {
        const char* name;
        std::function<Tween(TweenRig&, Vec3&)> make;
        float expectedDuration;
    };
    // The last argument of To is read as units per second here. The lengths follow as 10 / 5 = 2,
    // |4 - 10| / 3 = 2, sqrt(9 + 16) / 5 = 1 and 6 / 2 = 3; the relative case ignores its start of
    // 100.
    const Case cases[] = {
        {"float |end - start|",
         [](TweenRig& r, Vec3& v) {
             return r.tweens.To([&v] { return v.x; }, [&v](float x) { v.x = x; }, 10.0f, 5);
         },
         2},
        {"float going down",
         [](TweenRig& r, Vec3& v) {
             v.x = 10;
             return r.tweens.To([&v] { return v.x; }, [&v](float x) { v.x = x; }, 4.0f, 3);
         },
         2},
        {"vector: Euclidean distance",
         [](TweenRig& r, Vec3& v) {
             return r.tweens.To([&v] { return v; }, [&v](Vec3 x) { v = x; }, Vec3{3, 4, 0}, 5);
         },
         1},
        {"relative: the distance is the value given",
         [](TweenRig& r, Vec3& v) {
             v.x = 100;
             return r.tweens.To([&v] { return v.x; }, [&v](float x) { v.x = x; }, 6.0f, 2).SetRelative();
         },
         3},
        {"no distance: done at the first move",
         [](TweenRig& r, Vec3& v) {
             return r.tweens.To([&v] { return v.x; }, [&v](float x) { v.x = x; }, 0.0f, 2);
         },
         0},
    };
    for (const Case& c : cases) {
        TweenRig rig;
        Vec3 value{};
        Tween t = c.make(rig, value).SetSpeedBased().SetEase(Ease::Linear);
        EXPECT_EQ(t.Duration(), 0) << c.name << ": unknown before the first move";
        rig.Step(0.01f);
        // With no distance the tween is over within the first step, so there is no running tween
        // left to time.
        if (c.expectedDuration == 0) {
            EXPECT_FALSE(t.IsActive()) << c.name;
            continue;
        }
        EXPECT_NEAR(t.Duration(), c.expectedDuration, 1e-5f) << c.name;
        // Counts the frames after the first step, hence the + 1 below. The tolerance of just over
        // one 0.01 s frame absorbs rounding in the summed time.
        int frames = rig.StepUntil(0.01f, [&] { return !t.IsActive(); });
        EXPECT_NEAR(0.01f * static_cast<float>(frames + 1), c.expectedDuration, 0.011f) << c.name;
    }
}

TEST(TweenSpeedBased, MeasuresFromWhereTheValueIsWhenTheDelayEnds) {
    TweenRig rig;
    float x = 0;
    Tween t = rig.Linear(x, 10, 2).SetSpeedBased().SetDelay(1);
    rig.Step(0.5f);
    x = 6;  // 4 units left at 2 per second
    // This step uses up the delay exactly, and the distance is measured now: 4 / 2 = 2 s. Measured
    // at creation it would have been 10 / 2 = 5 s.
    rig.Step(0.5f);
    EXPECT_NEAR(t.Duration(), 2, 1e-6f);
}

TEST(TweenLoops, RestartYoyoIncrementalAndCounts) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each step of 0.25 s on a 0 -> 1 linear tween of 1 s
        bool activeAfter;
        int stepCompletes;  // in the 2.25 s played
    };
    // At a loop boundary a restarting tween already shows the next loop's start, so 1 s reads 0,
    // but the final loop stays at its end value. Yoyo ends at 0 after an even count, and
    // incremental carries on from 1 to 2. A count of -1 never ends.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1, 1}, false, 2},
        {"yoyo twice", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0}, false, 2},
        {"yoyo three times",
         3,
         LoopType::Yoyo,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f},
         true,
         2},
        {"incremental twice",
         2,
         LoopType::Incremental,
         {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2},
         false,
         2},
        {"endless restart",
         -1,
         LoopType::Restart,
         {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f},
         true,
         2},
        {"count 0 reads as once", 0, LoopType::Restart, {0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 1}, false, 1},
    };
    for (const Case& c : cases) {
        TweenRig rig;
        float x = 0;
        int steps = 0;
        Tween t = rig.Linear(x, 1, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            rig.Step(0.25f);
            seen.push_back(x);
        }
        // Exact comparison works because multiples of 0.25 have exact float representations.
        EXPECT_EQ(seen, c.values) << c.name;
        EXPECT_EQ(t.IsActive(), c.activeAfter) << c.name;
        EXPECT_EQ(steps, c.stepCompletes) << c.name;
    }
}

TEST(TweenLoops, ALongFrameCrossesSeveralLoopsAndStopsAtTheEnd) {
    TweenRig rig;
    float x = 0;
    int steps = 0, completes = 0;
    rig.Linear(x, 1, 0.1f).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    // One frame of 1 s is longer than all three 0.1 s loops together. Step completions must be
    // reported per loop crossed, not per frame, and the leftover 0.7 s must not start a fourth.
    rig.Step(1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(x, 1);  // three yoyo loops end at the end value
}
