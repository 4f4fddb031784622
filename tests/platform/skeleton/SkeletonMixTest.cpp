// What an entry reports while mixes are in progress: completion, interruption, end and events, for
// queued, replaced and empty entries. Game code waits on these completions (an attack's end starts the
// retreat, a boss pattern waits for its animation), so none may go missing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SkeletonFixtures.h"

using namespace rg;
using rgtest::Lines;
using rgtest::StateJournal;

namespace {

// The test skeleton plus a clip whose numbers are not exact in binary, as authored ones seldom are.
std::shared_ptr<const SkeletonData> MixSkeleton() {
    SkeletonData s = rgtest::TestSkeleton();
    // At 60 frames a second the hit falls on frame 27 and the end on frame 48, but sums of 1/60
    // may land slightly to either side of 0.45 and 0.8.
    s.animations.push_back({"slam", 0.8f, {{"hit", 0.45f}}});
    return std::make_shared<const SkeletonData>(std::move(s));
}

// The journal's lines about one animation.
Lines Of(const Lines& lines, const std::string& animation) {
    Lines out;
    for (const std::string& l : lines) {
        const size_t space = l.find(' ');
        // In "2:event attack hit" the name lies between the two spaces. A line without an event
        // has no second space, so find returns npos; the length then comes out far too large and
        // substr cuts it at the end of the line.
        const size_t end = l.find(' ', space + 1);
        if (l.substr(space + 1, end - space - 1) == animation) out.push_back(l);
    }
    return out;
}

struct MixCase {
    const char* name;
    // Sets the mixes and makes every step of the case. An ASSERT that fails inside it leaves only
    // this function, and the comparisons after it still run.
    std::function<void(AnimationState&, StateJournal&)> play;
    const char* only;  // compare only the lines of this animation (null: all lines)
    Lines expected;
    const char* currentAfter;  // the track's current animation at the end (null: none)
};

}  // namespace

TEST(SkeletonMixes, EveryEntryReportsItsCompletionInterruptionEndAndEventsAcrossMixes) {
    // An eighth is exact in binary, so the frames can be counted: 0.5 s is reached in step 4. A
    // queued entry with no delay is due at the current clip's end minus the mix time, and takes
    // over in the update after the one that reaches that point.
    constexpr float kStep = 0.125f;
    const MixCase cases[] = {
        {"mix 0: completes at its end, the queued entry takes over on the next update",
         [](AnimationState& s, StateJournal& j) {
             s.SetAnimation(0, "attack", false);
             s.AddAnimation(0, "idle", true);
             j.Step(kStep, 5);
         },
         nullptr,
         {"1:start attack", "2:event attack hit", "4:complete attack", "5:interrupt attack", "5:start idle",
          "5:end attack"},
         "idle"},
        {"at 60 frames a second the hand-over falls on a whole frame: the slam still completes",
         [](AnimationState& s, StateJournal& j) {
             // The hand-over is due at 0.8 - 0.1 = 0.7 s, frame 42, so walk starts in frame 43 and
             // the six frames of the mix end in frame 48, just where slam ends. Rounding may leave
             // slam a hair short of 0.8 when the mix is over, and its completion must come all the
             // same.
             ASSERT_TRUE(s.SetMix("slam", "walk", 0.1f));
             s.SetAnimation(0, "slam", false);
             s.AddAnimation(0, "walk", true);
             j.Step(1.0f / 60, 60);
         },
         "slam",
         {"1:start slam", "27:event slam hit", "43:interrupt slam", "48:complete slam", "48:end slam"},
         "walk"},
        {"an entry slowed by its own time scale completes as its mix ends, before it ends",
         [](AnimationState& s, StateJournal& j) {
             ASSERT_TRUE(s.SetMix("attack", "walk", 0.25f));
             // Each step moves attack by only 0.0625 s. When the mix ends in step 6 it stands at
             // 0.375 of 0.5, yet its completion is reported then, because the entry is about to
             // end and would have no later chance.
             s.SetAnimation(0, "attack", false)->SetTimeScale(0.5f);
             s.AddAnimation(0, "walk", true);
             j.Step(kStep, 7);
         },
         nullptr,
         {"1:start attack", "4:event attack hit", "5:interrupt attack", "5:start walk", "6:complete attack",
          "6:end attack", "6:event walk left"},
         "walk"},
        {"behind a looping entry: it completes its loop while mixing out, then ends",
         [](AnimationState& s, StateJournal& j) {
             ASSERT_TRUE(s.SetMix("walk", "attack", 0.25f));
             s.SetAnimation(0, "walk", true);
             s.AddAnimation(0, "attack", false);
             j.Step(kStep, 9);
         },
         nullptr,
         {"1:start walk", "2:event walk left", "6:event walk right", "7:interrupt walk", "7:start attack",
          "8:complete walk", "8:end walk", "8:event attack hit"},
         "attack"},
        {"replaced by SetAnimation mid-play: interrupted, ended after the mix, never completed",
         [](AnimationState& s, StateJournal& j) {
             s.SetDefaultMix(0.25f);
             s.SetAnimation(0, "attack", false);
             j.Step(kStep, 1);
             // The interruption is reported by this call, so it still carries frame 1, while
             // walk's start waits for the next step.
             s.SetAnimation(0, "walk", true);
             j.Step(kStep, 4);
         },
         nullptr,
         {"1:start attack", "1:interrupt attack", "2:start walk", "3:end attack", "3:event walk left"},
         "walk"},
        {"the queued entry replaced while it mixes in: the first still completes, the second is cut",
         [](AnimationState& s, StateJournal& j) {
             s.SetDefaultMix(0.25f);
             s.SetAnimation(0, "attack", false);
             s.AddAnimation(0, "walk", true);
             j.Step(kStep, 3);  // walk took over on the third update
             // Walk is now mixing out while attack is still mixing out beneath it. Attack keeps
             // its own schedule and completes in step 4 at 0.5 s; walk lasts until idle's mix of
             // two steps is over, in step 5.
             s.SetAnimation(0, "idle", true);
             j.Step(kStep, 4);
         },
         nullptr,
         {"1:start attack", "2:event attack hit", "3:interrupt attack", "3:start walk", "3:interrupt walk",
          "4:start idle", "4:complete attack", "4:end attack", "5:end walk"},
         "idle"},
        {"events of an entry mixing out fire only within its threshold (0: none)",
         [](AnimationState& s, StateJournal& j) {
             ASSERT_TRUE(s.SetMix("edges", "idle", 0.25f));
             s.SetAnimation(0, "edges", false);
             s.AddAnimation(0, "idle", true);
             j.Step(kStep, 10);
         },
         "edges",
         {"1:start edges", "1:event edges begin", "7:interrupt edges", "8:complete edges", "8:end edges"},
         "idle"},
        {"with threshold 1 they all fire, to the mix's last update, before its completion",
         [](AnimationState& s, StateJournal& j) {
             ASSERT_TRUE(s.SetMix("edges", "idle", 0.25f));
             // The finish event at 1.0 s falls in step 8, after the interruption in step 7. The
             // case above loses it for that reason; the threshold set here lets it through.
             s.SetAnimation(0, "edges", false)->SetEventThreshold(1);
             s.AddAnimation(0, "idle", true);
             j.Step(kStep, 10);
         },
         "edges",
         {"1:start edges", "1:event edges begin", "7:interrupt edges", "8:event edges finish",
          "8:complete edges", "8:end edges"},
         "idle"},
        {"a queued empty entry: the last one completes while fading, then the track clears",
         [](AnimationState& s, StateJournal& j) {
             s.SetAnimation(0, "attack", false);
             s.AddEmptyAnimation(0, 0.25f);
             j.Step(kStep, 6);
         },
         nullptr,
         {"1:start attack", "2:event attack hit", "3:interrupt attack", "3:start <empty>",
          "4:complete attack", "4:end attack", "5:end <empty>"},
         nullptr},
        {"SetEmptyAnimation mid-play: interrupted, ended after the fade, never completed",
         [](AnimationState& s, StateJournal& j) {
             s.SetAnimation(0, "attack", false);
             j.Step(kStep, 1);
             s.SetEmptyAnimation(0, 0.25f);
             j.Step(kStep, 5);
         },
         nullptr,
         {"1:start attack", "1:interrupt attack", "2:start <empty>", "3:end attack", "4:end <empty>"},
         nullptr},
        {"a new animation over an emptying track mixes in from the placeholder",
         [](AnimationState& s, StateJournal& j) {
             s.SetAnimation(0, "attack", false);
             j.Step(kStep, 4);
             s.SetEmptyAnimation(0, 0.25f);
             j.Step(kStep, 1);
             // The journal shows two different entries named attack. The first ends in step 6, as
             // its own fade of two steps runs out; the hit in step 7 and the completion in step 9
             // belong to the second, counted from its start in step 6.
             s.SetAnimation(0, "attack", false);
             j.Step(kStep, 5);
         },
         nullptr,
         {"1:start attack", "2:event attack hit", "4:complete attack", "4:interrupt attack",
          "5:start <empty>", "5:interrupt <empty>", "6:start attack", "6:end attack", "6:end <empty>",
          "7:event attack hit", "9:complete attack"},
         "attack"},
        {"a negative delay hands over before the end: no completion is owed",
         [](AnimationState& s, StateJournal& j) {
             ASSERT_TRUE(s.SetMix("attack", "walk", 0.125f));
             s.SetAnimation(0, "attack", false);
             // The negative delay is added to the usual hand-over point: 0.5 - 0.125 - 0.25 =
             // 0.125 s, reached in step 1. Walk therefore starts in step 2, and attack is already
             // mixing out when it passes its hit, so that is not reported either.
             s.AddAnimation(0, "walk", true, -0.25f);
             j.Step(kStep, 5);
         },
         nullptr,
         {"1:start attack", "2:interrupt attack", "2:start walk", "2:end attack", "3:event walk left"},
         "walk"},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationState state(MixSkeleton());
        StateJournal j(state);
        c.play(state, j);
        EXPECT_EQ(c.only ? Of(j.lines, c.only) : j.lines, c.expected);
        const TrackEntry* current = state.current(0);
        if (c.currentAfter) {
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(current->name(), c.currentAfter);
        } else {
            EXPECT_EQ(current, nullptr);
        }
    }
}
