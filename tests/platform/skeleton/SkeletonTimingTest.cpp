/*
 * Plays short animations from a shared test skeleton in fixed steps and checks which start, event,
 * complete, interrupt and end reports an AnimationState gives, and on which update. Most tests
 * hook a StateJournal to the state, advance it with Step and compare its lines, written as update
 * number, colon, report. The expected lists follow from the steps: attack lasts 0.5 and reaches
 * its hit by 0.25, walk lasts 1 and reaches left by 0.25 and right by 0.75, edges lasts 1 with an
 * event at either end, and blink has no length. Other tests read track time and animation time
 * straight from the entry's handle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonFixtures.h"

using namespace rg;
using rgtest::Lines;
using rgtest::StateJournal;

namespace {

// One animation played alone on track 0. The expected lines are the whole journal, compared for
// equality, so a repeated or extra report fails a case just as a missing one does.
struct PlayCase {
    const char* name;
    const char* animation;
    bool loop;
    // Seconds passed to each update; with both time scales left alone this is also how far the
    // entry moves.
    float dt;
    int steps;
    Lines expected;
};

}  // namespace

// Nothing is queued here, so no case expects an interrupt or end line: running out of time
// completes an entry but does not remove it.
TEST(SkeletonTiming, CompletionAndEventsOfOneEntry) {
    // The walk cases turn on where an update stops. At 0.6 a step the second update reaches 1.2,
    // which is 0.2 into the next loop and short of left, so left waits for update 3. At 0.65 it
    // reaches 1.3, so left follows the completion within update 2. A single step of 2.6 crosses
    // two loop ends yet completes once, and the last left belongs to the 0.6 already played of the
    // third loop.
    const PlayCase cases[] = {
        {"non-looping completes once, then holds silently",
         "attack",
         false,
         0.125f,
         8,
         {"1:start attack", "2:event attack hit", "4:complete attack"}},
        {"looping completes at every loop boundary",
         "walk",
         true,
         0.25f,
         9,
         {"1:start walk", "1:event walk left", "3:event walk right", "4:complete walk", "5:event walk left",
          "7:event walk right", "8:complete walk", "9:event walk left"}},
        {"a loop's events come before its completion, the next loop's after it",
         "walk",
         true,
         0.6f,
         3,
         {"1:start walk", "1:event walk left", "2:event walk right", "2:complete walk", "3:event walk left",
          "3:event walk right"}},
        {"one update across a loop boundary: rest of the loop, completion, start of the next",
         "walk",
         true,
         0.65f,
         2,
         {"1:start walk", "1:event walk left", "2:event walk right", "2:complete walk", "2:event walk left"}},
        {"one update spanning several loops completes once",
         "walk",
         true,
         2.6f,
         1,
         {"1:start walk", "1:event walk left", "1:event walk right", "1:complete walk", "1:event walk left"}},
        {"events at 0 and at the very end of a loop",
         "edges",
         true,
         0.5f,
         3,
         {"1:start edges", "1:event edges begin", "2:event edges finish", "2:complete edges",
          "2:event edges begin"}},
        {"an event at the end of a non-looping entry comes before its completion",
         "edges",
         false,
         0.5f,
         3,
         {"1:start edges", "1:event edges begin", "2:event edges finish", "2:complete edges"}},
        {"a non-looping entry passing its end in one update",
         "attack",
         false,
         2.0f,
         2,
         {"1:start attack", "1:event attack hit", "1:complete attack"}},
        {"zero-length non-looping completes on its first update",
         "blink",
         false,
         0.1f,
         3,
         {"1:start blink", "1:complete blink"}},
        {"zero-length looping completes on every update",
         "blink",
         true,
         0.1f,
         3,
         {"1:start blink", "1:complete blink", "2:complete blink", "3:complete blink"}},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state and journal per case, so that update numbers start again at 1 and no entry
        // carries over.
        AnimationState state(rgtest::SharedTestSkeleton());
        StateJournal j(state);
        // The returned handle reads empty when the name is not in the skeleton, which stops the
        // test here instead of failing later on an empty journal.
        ASSERT_TRUE(state.SetAnimation(0, c.animation, c.loop));
        j.Step(c.dt, c.steps);
        EXPECT_EQ(j.lines, c.expected);
        // Holds for the non-looping cases too, although they have run well past their end. It must
        // be an ASSERT because the next line dereferences the pointer.
        ASSERT_NE(state.current(0), nullptr) << "an entry stays current until replaced";
        EXPECT_EQ(state.current(0)->name(), c.animation);
    }
}

// Minutes of play on steps that rarely meet the events or the loop's end: each loop reports its
// events once, in time order, then its completion, and there are as many completions as whole loops.
TEST(SkeletonTiming, LongLoopingPlayReportsEveryLoopOnceInOrder) {
    struct LongCase {
        const char* name;
        const char* animation;
        float dt;
        float timeScale;
        // Without update numbers, since with uneven steps the update on which a report falls
        // differs from loop to loop.
        Lines loop;  // the reports of one loop, from its start
    };
    // An update moves the entry by dt times timeScale. That is 0.125 in the first case, which
    // meets the loop's end exactly on every eighth step; about 0.0117 in the second, where
    // rounding builds up over thousands of steps; and 0.66 in the third, enough to pass left and
    // right together.
    const LongCase cases[] = {
        {"steps landing on the events and the loop's end",
         "walk",
         0.125f,
         1,
         {"event walk left", "event walk right", "complete walk"}},
        {"steps that divide nothing",
         "walk",
         1.0f / 60,
         0.7f,
         {"event walk left", "event walk right", "complete walk"}},
        {"two events in one step",
         "walk",
         0.6f,
         1.1f,
         {"event walk left", "event walk right", "complete walk"}},
        {"events at 0 and at the loop's end",
         "edges",
         1.0f / 60,
         1.3f,
         {"event edges begin", "event edges finish", "complete edges"}},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationState state(rgtest::SharedTestSkeleton());
        StateJournal j(state);
        TrackEntryRef e = state.SetAnimation(0, c.animation, true);
        e->SetTimeScale(c.timeScale);
        // About 120 seconds of frame time whatever the step, for instance 960 updates of 0.125.
        j.Step(c.dt, static_cast<int>(120 / c.dt));
        ASSERT_FALSE(j.lines.empty());
        EXPECT_EQ(j.lines[0], fmt::format("1:start {}", c.animation));
        size_t completions = 0;
        for (size_t i = 1; i < j.lines.size(); ++i) {
            const std::string& line = j.lines[i];
            const std::string report = line.substr(line.find(':') + 1);
            ASSERT_EQ(report, c.loop[(i - 1) % c.loop.size()]) << "line " << line;
            // Adds 1 when the report begins with "complete"; rfind from position 0 can match only
            // at the very start.
            completions += report.rfind("complete", 0) == 0;
        }
        // Track time keeps growing across loops, so the whole part of track time over duration is
        // the number of loops finished. At 960 steps of 0.125 it is 120.
        const double loops = std::floor(static_cast<double>(e->trackTime()) / e->duration());
        // Guards against a run too short to prove anything, where few or no loops would still
        // match the count below.
        EXPECT_GT(loops, 30);
        EXPECT_EQ(static_cast<double>(completions), loops);
    }
}

// Six updates of 0.25 take the track time to 1.5, three times the length of attack. Track time
// runs on past the end while animation time, which picks the pose, stops at 0.5.
TEST(SkeletonTiming, FinishedNonLoopingEntryHoldsItsLastPose) {
    AnimationState state(rgtest::SharedTestSkeleton());
    TrackEntryRef e = state.SetAnimation(0, "attack", false);
    for (int i = 0; i < 6; ++i)
        state.Update(0.25f);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->completedOnce());
    EXPECT_FLOAT_EQ(e->trackTime(), 1.5f);
    EXPECT_FLOAT_EQ(e->animationTime(), 0.5f);
    EXPECT_EQ(state.GetCurrent(0), e);
}

// The looping counterpart: after 1.25 seconds the track time is still 1.25, but the pose is taken
// at 1.25 - 1 = 0.25.
TEST(SkeletonTiming, LoopingEntryPoseWraps) {
    AnimationState state(rgtest::SharedTestSkeleton());
    TrackEntryRef e = state.SetAnimation(0, "walk", true);
    for (int i = 0; i < 5; ++i)
        state.Update(0.25f);
    EXPECT_FLOAT_EQ(e->trackTime(), 1.25f);
    EXPECT_FLOAT_EQ(e->animationTime(), 0.25f);
}

namespace {

// Two entries on one track, the second queued behind the first. The steps before the add let a
// case queue it while the first is fresh, in a later loop or already finished.
struct QueueCase {
    const char* name;
    const char* first;
    bool firstLoop;
    const char* second;  // queued looping
    int stepsBeforeAdd;
    // Above 0 it counts from the start of the first entry. At 0 the second starts at the first's
    // end, or at the end of its running loop, less the mix; below 0 moves that point earlier.
    float delay;
    float mix;  // from first to second
    float dt;
    int steps;       // after the add
    Lines expected;  // lines written after the add
    // Shows how much time the second entry received, which the journal alone cannot: it tells
    // whether the overshoot of the first was passed on.
    float secondTrackTime;
};

}  // namespace

// The takeover is seen one update after the one that reaches the start time, even when that time
// is met exactly.
TEST(SkeletonTiming, QueuedEntryTakesOverOnTheUpdateAfterItsTime) {
    // With steps of 0.2 attack reaches 0.6 on update 3, which is 0.1 past its end; walk starts on
    // update 4 at 0.1 + 0.2 = 0.3. An entry added after the first has finished gets no such credit
    // and starts with just the 0.125 of its own update. With a mix of 0.25 the start moves to 0.5
    // - 0.25 = 0.25, reached on update 2, so walk starts on update 3 and attack ends on update 4,
    // when the mix is full.
    const QueueCase cases[] = {
        {"delay 0 behind non-looping: the update after its end",
         "attack",
         false,
         "idle",
         0,
         0,
         0,
         0.125f,
         6,
         {"1:start attack", "2:event attack hit", "4:complete attack", "5:interrupt attack", "5:start idle",
          "5:end attack"},
         0.25f},
        {"behind non-looping the overshoot is carried into the next entry",
         "attack",
         false,
         "walk",
         0,
         0,
         0,
         0.2f,
         4,
         {"1:start attack", "2:event attack hit", "3:complete attack", "4:interrupt attack", "4:start walk",
          "4:end attack", "4:event walk left"},
         0.3f},
        {"delay 0 behind looping: at its next loop boundary",
         "walk",
         true,
         "attack",
         0,
         0,
         0,
         0.25f,
         6,
         {"1:start walk", "1:event walk left", "3:event walk right", "4:complete walk", "5:interrupt walk",
          "5:start attack", "5:end walk", "5:event attack hit", "6:complete attack"},
         0.5f},
        {"added in the middle of a later loop: waits for that loop to end",
         "walk",
         true,
         "idle",
         5,
         0,
         0,
         0.25f,
         4,
         {"7:event walk right", "8:complete walk", "9:interrupt walk", "9:start idle", "9:end walk"},
         0.25f},
        {"added after a non-looping entry has finished: the next update",
         "attack",
         false,
         "walk",
         6,
         0,
         0,
         0.125f,
         1,
         {"7:interrupt attack", "7:start walk", "7:end attack"},
         0.125f},
        {"a mix starts it that much earlier; the first still completes while mixing out",
         "attack",
         false,
         "walk",
         0,
         0,
         0.25f,
         0.125f,
         4,
         {"1:start attack", "2:event attack hit", "3:interrupt attack", "3:start walk", "4:complete attack",
          "4:end attack", "4:event walk left"},
         0.25f},
        {"a negative delay starts it before the end",
         "attack",
         false,
         "walk",
         0,
         -0.25f,
         0,
         0.125f,
         3,
         {"1:start attack", "2:event attack hit", "3:interrupt attack", "3:start walk", "3:end attack"},
         0.125f},
        {"a positive delay counts from the previous entry's start",
         "attack",
         false,
         "walk",
         0,
         0.125f,
         0,
         0.125f,
         2,
         {"1:start attack", "2:interrupt attack", "2:start walk", "2:end attack"},
         0.125f},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationState state(rgtest::SharedTestSkeleton());
        StateJournal j(state);
        // Has to come before the add: the queued entry's start time already takes the mix into
        // account when AddAnimation returns.
        if (c.mix > 0) {
            ASSERT_TRUE(state.SetMix(c.first, c.second, c.mix));
        }
        state.SetAnimation(0, c.first, c.firstLoop);
        j.Step(c.dt, c.stepsBeforeAdd);
        // Lines up to this update are left out of the comparison, so a case with five earlier
        // steps lists reports from update 7 on.
        const int addedAt = j.frame;
        TrackEntryRef queued = state.AddAnimation(0, c.second, true, c.delay);
        ASSERT_TRUE(queued);
        EXPECT_EQ(state.current(0)->name(), c.first) << "queuing does not replace";
        j.Step(c.dt, c.steps);
        EXPECT_EQ(j.Since(addedAt), c.expected);
        // The handle would read empty had the queued entry been dropped or ended, and it is
        // dereferenced below.
        ASSERT_TRUE(queued);
        EXPECT_EQ(state.GetCurrent(0), queued);
        // Compared with a tolerance because steps such as 0.2 have no exact float form and their
        // sum drifts slightly.
        EXPECT_NEAR(queued->trackTime(), c.secondTrackTime, 1e-5f);
    }
}

// The same animation twice in a row makes two separate entries: the second attack gets its own
// start, hit and completion, and the first one its own end. Each attack fills two updates of 0.25,
// so the takeovers fall on updates 3 and 5.
TEST(SkeletonTiming, QueueOfSeveralEntriesPlaysInOrder) {
    AnimationState state(rgtest::SharedTestSkeleton());
    StateJournal j(state);
    state.SetAnimation(0, "attack", false);
    state.AddAnimation(0, "attack", false);
    state.AddAnimation(0, "idle", true);
    j.Step(0.25f, 6);
    EXPECT_EQ(j.lines, (Lines{"1:start attack", "1:event attack hit", "2:complete attack",
                              "3:interrupt attack", "3:start attack", "3:end attack", "3:event attack hit",
                              "4:complete attack", "5:interrupt attack", "5:start idle", "5:end attack"}));
}

// A step of 0.125 moves attack by 0.125 times both scales. At entry scale 0.5 that is 0.0625, so
// the end at 0.5 takes eight updates. At state scale 0 the entry still reports its start on the
// first update and then stays where it is.
TEST(SkeletonTiming, TimeScalesMultiply) {
    struct Case {
        const char* name;
        float stateScale;
        float entryScale;
        int steps;
        Lines expected;
    };
    const Case cases[] = {
        {"state scale 2", 2, 1, 2, {"1:start attack", "1:event attack hit", "2:complete attack"}},
        {"entry scale 0.5", 1, 0.5f, 8, {"1:start attack", "4:event attack hit", "8:complete attack"}},
        {"both: 2 x 0.5", 2, 0.5f, 4, {"1:start attack", "2:event attack hit", "4:complete attack"}},
        {"state scale 0 stops time", 0, 1, 8, {"1:start attack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationState state(rgtest::SharedTestSkeleton());
        StateJournal j(state);
        state.SetTimeScale(c.stateScale);
        state.SetAnimation(0, "attack", false)->SetTimeScale(c.entryScale);
        j.Step(0.125f, c.steps);
        EXPECT_EQ(j.lines, c.expected);
    }
}

// Attack runs at double speed and walk at half, so a leftover passed on in the wrong entry's time
// would show: 0.15 at attack's scale would give 0.3 instead of 0.075.
TEST(SkeletonTiming, LeftoverTimeFollowsEachEntrysOwnScale) {
    AnimationState state(rgtest::SharedTestSkeleton());
    state.SetAnimation(0, "attack", false)->SetTimeScale(2);
    TrackEntryRef next = state.AddAnimation(0, "walk", true);
    next->SetTimeScale(0.5f);
    state.Update(0.125f);  // attack at 0.25
    state.Update(0.125f);  // attack at its end, 0.5
    state.Update(0.15f);   // walk takes over: no overshoot, 0.15 of frame time at half speed
    ASSERT_EQ(state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), 0.075f, 1e-6f);
}

// With nothing before it to wait for, the entry becomes current straight away but neither moves
// nor reports until 0.3 seconds have gone by.
TEST(SkeletonTiming, EntryAddedToAnEmptyTrackWaitsForItsDelay) {
    AnimationState state(rgtest::SharedTestSkeleton());
    StateJournal j(state);
    TrackEntryRef e = state.AddAnimation(2, "attack", false, 0.3f);
    EXPECT_EQ(state.GetCurrent(2), e) << "current at once, waiting";
    j.Step(0.125f, 2);
    EXPECT_TRUE(j.lines.empty());
    j.Step(0.125f);  // 0.075 s of this update are left after the delay
    // Two updates make 0.25, still short of the delay; the third reaches 0.375, and the 0.075
    // beyond 0.3 goes to the entry.
    EXPECT_EQ(j.lines, (Lines{"3:start attack"}));
    EXPECT_NEAR(e->trackTime(), 0.075f, 1e-6f);
}

// Track 1 is filled before track 0 on purpose: the reports of an update must follow the track
// numbers, not the order of the calls.
TEST(SkeletonTiming, TracksAreIndependentAndReportInTrackOrder) {
    AnimationState state(rgtest::SharedTestSkeleton());
    StateJournal j(state);
    state.SetAnimation(1, "attack", false);
    state.SetAnimation(0, "walk", true);
    j.Step(0.25f, 2);
    EXPECT_EQ(j.lines, (Lines{"1:start walk", "1:event walk left", "1:start attack", "1:event attack hit",
                              "2:complete attack"}));
    EXPECT_EQ(state.trackCount(), 2);
}
