/*
 * Checks what becomes of track entries when they are replaced, queued, cleared, faded to nothing
 * or reset, and how handles to them behave afterwards. A call such as SetAnimation or ClearTrack
 * reports drops and interruptions inside the call, so the journal gives them the number of the
 * last update, while starts appear on a later update. A replaced entry that has played lives on
 * until its mix is over, and its handle reads empty once it has ended. The last tests cover failed
 * lookups, which are logged, and the mix times that shift a queued start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/log/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonFixtures.h"

using namespace rg;
using rgtest::Lines;
using rgtest::StateJournal;

namespace {

// Gives each test its own state with nothing playing and a journal whose update count starts at 0.
class SkeletonTracks : public ::testing::Test {
protected:
    AnimationState state{rgtest::SharedTestSkeleton()};
    // Must stay below the state: members are built in the order of declaration, and the journal is
    // constructed from the state.
    StateJournal j{state};
};

}  // namespace

// The order inside the call matters: the queued idle ends first, then walk is interrupted. Without
// a mix, walk ends on the first update of attack, between the start of attack and its first event.
TEST_F(SkeletonTracks, SetAnimationReplacesAtOnceDropsTheQueueAndStartsOnTheNextUpdate) {
    TrackEntryRef walk = state.SetAnimation(0, "walk", true);
    j.Step(0.25f, 2);
    TrackEntryRef queued = state.AddAnimation(0, "idle", true);
    TrackEntryRef attack = state.SetAnimation(0, "attack", false);
    // Since(1) keeps the lines numbered above 1. Both carry a 2 because no update has run since
    // the second one.
    EXPECT_EQ(j.Since(1), (Lines{"2:end idle", "2:interrupt walk"}))
        << "dropped and interrupted inside the call";
    EXPECT_FALSE(queued) << "a dropped entry has ended";
    EXPECT_TRUE(walk) << "the replaced entry lives until it has mixed out";
    EXPECT_EQ(state.GetCurrent(0), attack);
    EXPECT_FALSE(attack->started());
    j.Step(0.25f);
    EXPECT_EQ(j.Since(1), (Lines{"2:end idle", "2:interrupt walk", "3:start attack", "3:end walk",
                                 "3:event attack hit"}));
    EXPECT_FALSE(walk);
}

// Walk has played 0.125 when attack replaces it. One more step puts attack at 0.125 of a 0.25 mix,
// hence an alpha of 0.5; the next fills the mix and ends walk.
TEST_F(SkeletonTracks, ReplacedEntryEndsOnceItHasMixedOut) {
    ASSERT_TRUE(state.SetMix("walk", "attack", 0.25f));
    TrackEntryRef walk = state.SetAnimation(0, "walk", true);
    j.Step(0.125f);
    TrackEntryRef attack = state.SetAnimation(0, "attack", false);
    EXPECT_FLOAT_EQ(attack->mixDuration(), 0.25f);
    j.Step(0.125f);
    // Checked first, since an ended entry's handle reads empty and walk is dereferenced below.
    ASSERT_TRUE(walk);
    EXPECT_EQ(attack->mixingFrom(), walk.get());
    EXPECT_FLOAT_EQ(attack->mixAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(walk->trackTime(), 0.25f) << "it goes on moving while it fades";
    j.Step(0.125f);
    EXPECT_EQ(j.lines, (Lines{"1:start walk", "1:interrupt walk", "2:start attack", "3:end walk",
                              "3:event attack hit"}))
        << "the outgoing entry's events are not fired while it mixes out";
    EXPECT_EQ(attack->mixingFrom(), nullptr);
}

// Walk is replaced before any update, so it never started: it gets an end line without start or
// interrupt, and attack has nothing to mix from.
TEST_F(SkeletonTracks, ReplacingAnEntryThatNeverPlayedJustEndsIt) {
    TrackEntryRef walk = state.SetAnimation(0, "walk", true);
    state.SetAnimation(0, "attack", false);
    // Numbered 0 because it is written inside the second SetAnimation, before the first update.
    EXPECT_EQ(j.lines, (Lines{"0:end walk"}));
    EXPECT_FALSE(walk);
    j.Step(0.125f);
    EXPECT_EQ(j.Since(0), (Lines{"1:start attack"}));
    EXPECT_EQ(state.current(0)->mixingFrom(), nullptr);
}

// Sets up the three places an entry can sit: attack is current, idle is queued, and walk is still
// mixing out, 0.125 into a 0.5 mix. They end in that order.
TEST_F(SkeletonTracks, ClearTrackEndsCurrentQueuedAndMixingEntriesAtOnceWithoutCompleting) {
    state.SetDefaultMix(0.5f);
    state.SetAnimation(0, "walk", true);
    j.Step(0.125f);
    TrackEntryRef attack = state.SetAnimation(0, "attack", false);
    TrackEntryRef queued = state.AddAnimation(0, "idle", true);
    j.Step(0.125f);
    j.lines.clear();
    state.ClearTrack(0);
    EXPECT_EQ(j.lines, (Lines{"2:end attack", "2:end idle", "2:end walk"}));
    EXPECT_FALSE(attack);
    EXPECT_FALSE(queued);
    EXPECT_FALSE(state.GetCurrent(0));
    // Two seconds, longer than either attack or walk lasts, so an entry still running would have
    // had time to complete.
    j.Step(0.5f, 4);
    EXPECT_EQ(j.Since(2), Lines{}) << "nothing completes or fires afterwards";
}

// Tracks 1 and 2 were never used; the gap between 0 and 3 must add no lines, and the ends come in
// track order.
TEST_F(SkeletonTracks, ClearTracksClearsEveryTrack) {
    state.SetAnimation(0, "walk", true);
    state.SetAnimation(3, "attack", false);
    j.Step(0.125f);
    state.ClearTracks();
    EXPECT_EQ(j.Since(0), (Lines{"1:start walk", "1:start attack", "1:end walk", "1:end attack"}));
    EXPECT_FALSE(state.GetCurrent(0));
    EXPECT_FALSE(state.GetCurrent(3));
}

// An empty entry is a real entry that starts, mixes and ends. It stays current until the update
// after its mix is full, and only then does the track read as empty.
TEST_F(SkeletonTracks, SetEmptyAnimationMixesOutThenClears) {
    struct Case {
        const char* name;
        float mix;
        Lines expected;
        int clearedAfter;  // updates until the track reads empty
    };
    // With a mix of 0.25, update 2 takes the empty entry halfway, update 3 fills the mix and ends
    // walk, and update 4 clears the track.
    const Case cases[] = {
        {"mix 0.25: the walk ends once mixed out, the track clears the update after",
         0.25f,
         {"1:interrupt walk", "2:start <empty>", "3:end walk", "4:end <empty>"},
         3},
        {"mix 0: the walk ends on the next update, the track clears on the one after",
         0,
         {"1:interrupt walk", "2:start <empty>", "2:end walk", "3:end <empty>"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationState s(rgtest::SharedTestSkeleton());
        StateJournal sj(s);
        s.SetAnimation(1, "walk", true);
        sj.Step(0.125f);
        // Drops walk's start line; it has to come before SetEmptyAnimation, whose interrupt report
        // is written inside the call.
        sj.lines.clear();
        TrackEntryRef empty = s.SetEmptyAnimation(1, c.mix);
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->isEmpty());
        // Tests the track before each step, so clearing one update too early fails as surely as
        // one too late, which the check after the loop catches.
        for (int i = 0; i < c.clearedAfter; ++i) {
            EXPECT_TRUE(s.GetCurrent(1)) << "after " << i << " updates";
            sj.Step(0.125f);
        }
        EXPECT_FALSE(s.GetCurrent(1));
        // Two further updates show that a cleared track writes nothing more.
        sj.Step(0.125f, 2);
        EXPECT_EQ(sj.lines, c.expected);
    }
}

// The mix of 0.25 moves the takeover to 0.5 - 0.25 = 0.25, reached on update 2. The fade then ends
// together with attack on update 4, and the track clears on update 5.
TEST_F(SkeletonTracks, AddEmptyAnimationFadesOutBeforeTheEndOfTheLastEntry) {
    state.SetAnimation(0, "attack", false);
    state.AddEmptyAnimation(0, 0.25f);
    j.Step(0.125f, 6);
    EXPECT_EQ(j.lines, (Lines{"1:start attack", "2:event attack hit", "3:interrupt attack", "3:start <empty>",
                              "4:complete attack", "4:end attack", "5:end <empty>"}));
    EXPECT_FALSE(state.GetCurrent(0));
}

// The second entry takes over the memory of the first, so a plain pointer to the first would now
// see walk. The handle must notice that its entry is gone although the memory is in use again.
TEST_F(SkeletonTracks, HandleReadsEmptyOnceItsPooledEntryIsReused) {
    TrackEntryRef first = state.SetAnimation(0, "attack", false);
    j.Step(0.125f);
    state.ClearTrack(0);
    TrackEntryRef second = state.SetAnimation(0, "walk", true);
    EXPECT_EQ(state.pooledEntries(), 1u) << "the ended entry's memory was reused";
    EXPECT_FALSE(first);
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name(), "walk");
    TrackEntryRef copy = second;
    EXPECT_EQ(copy, second);
}

// The state is held by pointer so that it can be destroyed while the handle is still in scope.
TEST(SkeletonHandles, ReadEmptyAfterTheirStateIsGone) {
    auto state = std::make_unique<AnimationState>(rgtest::SharedTestSkeleton());
    TrackEntryRef e = state->SetAnimation(0, "walk", true);
    ASSERT_TRUE(e);
    state.reset();
    EXPECT_FALSE(e);
}

// Listeners are attached both to the state and to the entry, and neither may hear of an end when
// Reset drops the entry. The time scale goes back to 1 as well, and the new skeleton replaces the
// old.
TEST(SkeletonHandles, ResetDropsEntriesAndListenersSilently) {
    AnimationState state(rgtest::SharedTestSkeleton());
    int calls = 0;
    state.OnEnd([&](TrackEntry&) { ++calls; });
    TrackEntryRef e = state.SetAnimation(0, "walk", true);
    e->onEnd = [&](TrackEntry&) { ++calls; };
    state.SetTimeScale(3);
    state.Reset(std::make_shared<const SkeletonData>(rgtest::TestSkeleton("other")));
    EXPECT_FALSE(e);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(state.listenerCount(), 0u);
    EXPECT_FLOAT_EQ(state.timeScale(), 1);
    EXPECT_EQ(state.data()->name, "other");
    EXPECT_FALSE(state.GetCurrent(0));
}

// A failed call returns an empty handle or false and leaves the track as it was.
TEST(SkeletonErrors, UnknownNamesAndTracksAreLoggedAndReturnNothing) {
    AnimationState state(rgtest::SharedTestSkeleton());
    AnimationState bare;
    LogCapture log;
    EXPECT_FALSE(state.SetAnimation(0, "Atack", false));
    EXPECT_FALSE(state.AddAnimation(0, "Atack", true));
    EXPECT_FALSE(state.SetAnimation(-1, "walk", true));
    EXPECT_FALSE(state.SetAnimation(AnimationState::kMaxTracks, "walk", true));
    EXPECT_FALSE(state.SetMix("walk", "Atack", 0.2f));
    EXPECT_FALSE(bare.SetAnimation(0, "walk", true));
    // One each from SetAnimation, AddAnimation and SetMix. With the two track errors and the one
    // about missing skeleton data, that makes the six counted below.
    EXPECT_EQ(log.Count(R"(Animation "Atack" not found in skeleton "spider")"), 3);
    EXPECT_EQ(log.Count("Animation track -1 is out of range (0 to 31)"), 1);
    EXPECT_EQ(log.Count("Animation track 32 is out of range (0 to 31)"), 1);
    EXPECT_TRUE(
        log.Contains(R"(Animation "walk" cannot be played: the animation state has no skeleton data)"));
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_FALSE(state.GetCurrent(0));
    state.Update(0.1f);  // nothing to do, nothing breaks
}

// The pair from attack to walk has its own mix of 0.25; other pairs fall back to the default of
// 0.1.
TEST(SkeletonMixes, PairMixOverridesTheDefaultAndShiftsTheQueuedStart) {
    SkeletonData data = rgtest::TestSkeleton();
    data.defaultMix = 0.1f;
    data.mixes = {{"attack", "walk", 0.25f}};
    AnimationState state(std::make_shared<const SkeletonData>(data));
    EXPECT_FLOAT_EQ(state.GetMix(data.FindAnimation("idle"), data.FindAnimation("walk")), 0.1f);
    state.SetAnimation(0, "attack", false);
    TrackEntryRef walk = state.AddAnimation(0, "walk", true);
    TrackEntryRef idle = state.AddAnimation(0, "idle", true);
    EXPECT_FLOAT_EQ(walk->mixDuration(), 0.25f);
    // The delay counts from the start of attack: its length of 0.5 less the mix of 0.25.
    EXPECT_FLOAT_EQ(walk->delay(), 0.25f);
    EXPECT_FLOAT_EQ(idle->mixDuration(), 0.1f);
    // A delay worked out from the mix must follow it when the mix changes: 0.5 - 0 = 0.5.
    walk->SetMixDuration(0);  // changed before it starts: takes over at the very end instead
    EXPECT_FLOAT_EQ(walk->delay(), 0.5f);
}
