/*
 * Drives an AnimationState through fixed time steps and compares the reports its callbacks receive
 * with an exact expected order. Many of the handlers change the state from inside a report: they
 * replace, queue or clear tracks, swap callbacks or add listeners. StateJournal stamps each report
 * with the number of the Step it came in, so a line such as "5:start walk" also says when. The
 * last test tries every pairing of its listed actions and report kinds, while LifeChecker follows
 * the entries by address.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonFixtures.h"

using namespace rg;
using rgtest::Lines;
using rgtest::StateJournal;

// One update of 0.5 s spans the whole attack, so its start, its hit at 0.25 and its completion at
// 0.5 come out of a single call. The state-wide handlers are registered first and still run
// second: the order comes from the level of the handler, not from the time of registration.
TEST(SkeletonCallbacks, EntryCallbacksRunBeforeStateWideOnesAndEventsCarryTheirPayload) {
    AnimationState state(rgtest::SharedTestSkeleton());
    Lines order;
    state.OnEvent([&](TrackEntry&, const SkeletonEvent& e) { order.push_back("state " + e.name); });
    state.OnComplete([&](TrackEntry& e) { order.push_back("state complete " + e.name()); });
    TrackEntryRef attack = state.SetAnimation(0, "attack", false);
    attack->onStart = [&](TrackEntry&) { order.push_back("entry start"); };
    attack->onEvent = [&](TrackEntry&, const SkeletonEvent& e) {
        order.push_back("entry " + e.name);
        EXPECT_EQ(e.intValue, 7);
        EXPECT_FLOAT_EQ(e.floatValue, 1.5f);
        EXPECT_EQ(e.stringValue, "heavy");
    };
    attack->onComplete = [&](TrackEntry&) { order.push_back("entry complete"); };
    state.Update(0.5f);
    EXPECT_EQ(order,
              (Lines{"entry start", "entry hit", "state hit", "entry complete", "state complete attack"}));
}

TEST(SkeletonCallbacks, CompletionHandlerSetsTheNextAnimation) {
    AnimationState state(rgtest::SharedTestSkeleton());
    StateJournal j(state);
    TrackEntryRef attack = state.SetAnimation(0, "attack", false);
    // The replacement is made while the completion is still being reported. The interruption it
    // causes waits until the journal has heard that completion too, and walk starts only in step
    // 5, since step 4 (4 x 0.125 = 0.5 s) is already under way.
    attack->onComplete = [&](TrackEntry& e) { state.SetAnimation(e.trackIndex(), "walk", true); };
    j.Step(0.125f, 5);
    EXPECT_EQ(j.lines, (Lines{"1:start attack", "2:event attack hit", "4:complete attack",
                              "4:interrupt attack", "5:start walk", "5:end attack"}));
    EXPECT_EQ(state.current(0)->name(), "walk");
}

TEST(SkeletonCallbacks, EventHandlerClearsItsOwnTrack) {
    AnimationState state(rgtest::SharedTestSkeleton());
    StateJournal j(state);
    // Clearing ends the playing attack and the queued walk in the same step. Walk gets an end
    // without a start because it never played, and the four remaining steps add nothing: attack's
    // completion at 0.5 s is gone with its entry.
    state.OnEvent([&](TrackEntry& e, const SkeletonEvent&) { state.ClearTrack(e.trackIndex()); });
    state.SetAnimation(0, "attack", false);
    state.AddAnimation(0, "walk", true);
    j.Step(0.125f, 6);
    EXPECT_EQ(j.lines, (Lines{"1:start attack", "2:event attack hit", "2:end attack", "2:end walk"}));
}

TEST(SkeletonCallbacks, ReportsAlreadyDueInTheSameUpdateStillArriveAfterAReplace) {
    AnimationState state(rgtest::SharedTestSkeleton());
    StateJournal j(state);
    TrackEntryRef attack = state.SetAnimation(0, "attack", false);
    attack->onEvent = [&](TrackEntry&, const SkeletonEvent&) { state.SetAnimation(0, "walk", true); };
    // The first step of 1.0 s passes both the hit at 0.25 and the end at 0.5, so the completion is
    // still delivered, ahead of the interruption. Walk gets none of that step: it starts in step 2
    // and runs its full second there, with both events and a completion.
    j.Step(1.0f, 2);
    EXPECT_EQ(j.lines, (Lines{"1:start attack", "1:event attack hit", "1:complete attack",
                              "1:interrupt attack", "2:start walk", "2:end attack", "2:event walk left",
                              "2:event walk right", "2:complete walk"}));
}

TEST(SkeletonCallbacks, EndHandlerMayStartAnotherAnimationOnTheSameTrack) {
    AnimationState state(rgtest::SharedTestSkeleton());
    StateJournal j(state);
    TrackEntryRef fromEnd;
    TrackEntryRef attack = state.SetAnimation(0, "attack", false);
    // Kept for comparing addresses only. A TrackEntryRef tests false once its entry has ended, so
    // attack could not supply the address later.
    TrackEntry* attackMemory = attack.get();
    attack->onEnd = [&](TrackEntry& e) {
        EXPECT_EQ(e.name(), "attack") << "the entry is intact for the whole call";
        fromEnd = state.SetAnimation(0, "idle", true);
        EXPECT_EQ(e.name(), "attack");
    };
    j.Step(0.125f);
    // The end is reported inside this call rather than by an update, hence frame 1 in the journal;
    // idle waits for step 2 to start.
    state.ClearTrack(0);
    ASSERT_TRUE(fromEnd);
    EXPECT_NE(fromEnd.get(), attackMemory) << "not recycled before its end was reported";
    EXPECT_EQ(state.GetCurrent(0), fromEnd);
    j.Step(0.125f);
    EXPECT_EQ(j.lines, (Lines{"1:start attack", "1:end attack", "2:start idle"}));
}

TEST(SkeletonCallbacks, CallbackMayReplaceOrClearItself) {
    AnimationState state(rgtest::SharedTestSkeleton());
    int first = 0, second = 0;
    TrackEntryRef walk = state.SetAnimation(0, "walk", true);
    walk->onComplete = [&](TrackEntry& e) {
        ++first;
        // This assignment replaces the callable that is being executed, so the state has to keep
        // the running one alive until it returns. Each update of 1.0 s completes one loop of walk:
        // loop 1 counts first, loop 2 counts second and clears the callback, and three more loops
        // find none.
        e.onComplete = [&](TrackEntry& self) {
            ++second;
            self.onComplete = nullptr;
        };
    };
    for (int i = 0; i < 5; ++i)
        state.Update(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(SkeletonCallbacks, ListenersAddedOrRemovedDuringReportsTakeEffectFromTheNextReport) {
    AnimationState state(rgtest::SharedTestSkeleton());
    Lines heard;
    AnimationState::ListenerId once = 0;
    once = state.OnEvent([&](TrackEntry&, const SkeletonEvent& e) {
        heard.push_back("once " + e.name);
        state.RemoveListener(once);
        state.OnEvent([&](TrackEntry&, const SkeletonEvent& ev) { heard.push_back("late " + ev.name); });
    });
    state.SetAnimation(0, "walk", true);
    state.Update(0.8f);  // left, right in one update
    EXPECT_EQ(heard, (Lines{"once left", "late right"}));
    state.RemoveListener(once);  // already gone: no effect
    EXPECT_EQ(state.listenerCount(), 1u);
}

namespace {

// Checks that every entry's reports follow its life: start, then events and completions, then at most
// one interrupt (after which only completions), then exactly one end; or just an end when it never
// played. Entries are pooled, so a life begins again after its end.
class LifeChecker {
public:
    explicit LifeChecker(AnimationState& state) {
        state.OnStart([this](TrackEntry& e) { See(e, Kind::Start); });
        state.OnInterrupt([this](TrackEntry& e) { See(e, Kind::Interrupt); });
        state.OnComplete([this](TrackEntry& e) { See(e, Kind::Complete); });
        state.OnEnd([this](TrackEntry& e) { See(e, Kind::End); });
        state.OnEvent([this](TrackEntry& e, const SkeletonEvent&) { See(e, Kind::Event); });
    }
    std::vector<std::string> violations;
    size_t live() const {
        size_t n = 0;
        for (auto& [e, s] : lives_)
            n += s != Life::None;
        return n;
    }

private:
    enum class Kind { Start, Interrupt, Complete, End, Event };
    enum class Life { None, Playing, Interrupted };
    void See(TrackEntry& e, Kind k) {
        // An address seen for the first time gets a value-initialised Life, which is None. A
        // pooled entry that comes back under the same address finds the None left by its last end.
        Life& s = lives_[&e];
        bool ok = true;
        switch (k) {
            case Kind::Start:
                ok = s == Life::None, s = Life::Playing;
                break;
            case Kind::Event:
                // Events after an interruption count as violations. That fits the test below
                // because it sets no event threshold, and without one an entry that is mixing out
                // reports no events.
                ok = s == Life::Playing;
                break;
            case Kind::Complete:
                ok = s != Life::None;
                break;
            case Kind::Interrupt:
                ok = s == Life::Playing, s = Life::Interrupted;
                break;
            case Kind::End:
                s = Life::None;
                break;
        }
        if (!ok) violations.push_back(e.name() + " got report " + std::to_string(static_cast<int>(k)));
    }
    std::map<TrackEntry*, Life> lives_;
};

}  // namespace

TEST(SkeletonCallbacks, HandlersChangingTheStateFromAnyReportKeepEveryEntrysLifeInOrder) {
    using Action = std::function<void(AnimationState&, int track)>;
    const std::pair<const char*, Action> actions[] = {
        {"SetAnimation", [](AnimationState& s, int t) { s.SetAnimation(t, "walk", true); }},
        {"AddAnimation", [](AnimationState& s, int t) { s.AddAnimation(t, "attack", false); }},
        {"ClearTrack", [](AnimationState& s, int t) { s.ClearTrack(t); }},
        {"SetEmptyAnimation", [](AnimationState& s, int t) { s.SetEmptyAnimation(t, 0.125f); }},
        {"ClearTracks", [](AnimationState& s, int) { s.ClearTracks(); }},
    };
    const TrackEventKind kinds[] = {TrackEventKind::Start, TrackEventKind::Interrupt,
                                    TrackEventKind::Complete, TrackEventKind::End, TrackEventKind::Event};
    for (const auto& named : actions) {
        const char* actionName = named.first;
        const Action& action = named.second;  // not a structured binding: lambdas capture it everywhere
        for (TrackEventKind kind : kinds) {
            SCOPED_TRACE(std::string(actionName) + " from report kind " +
                         std::to_string(static_cast<int>(kind)));
            AnimationState state(rgtest::SharedTestSkeleton());
            // One step long, so a replaced entry can live on, interrupted, into a later update and
            // handlers also act while a mix is running.
            state.SetDefaultMix(0.125f);
            LifeChecker checker(state);
            // Limits each combination to three actions. Without it, an action that causes its own
            // report kind, such as SetAnimation from a start, would keep triggering itself.
            int budget = 3;
            auto act = [&](TrackEntry& e) {
                if (budget-- > 0) action(state, e.trackIndex());
            };
            switch (kind) {
                case TrackEventKind::Start:
                    state.OnStart(act);
                    break;
                case TrackEventKind::Interrupt:
                    state.OnInterrupt(act);
                    break;
                case TrackEventKind::Complete:
                    state.OnComplete(act);
                    break;
                case TrackEventKind::End:
                    state.OnEnd(act);
                    break;
                case TrackEventKind::Event:
                    state.OnEvent([&](TrackEntry& e, const SkeletonEvent&) { act(e); });
                    break;
            }
            state.SetAnimation(0, "attack", false);
            state.AddAnimation(0, "walk", true);
            state.AddAnimation(0, "edges", false);
            state.SetAnimation(1, "walk", true);
            for (int frame = 1; frame <= 24; ++frame) {
                if (frame == 8) state.SetAnimation(0, "edges", false);
                if (frame == 12) state.AddEmptyAnimation(1, 0.25f);
                state.Update(0.125f);
            }
            // With the handlers switched off, the clear below is final; an end handler could
            // otherwise put a new entry on a track just emptied.
            budget = 0;
            state.ClearTracks();
            EXPECT_EQ(checker.violations, std::vector<std::string>{});
            EXPECT_EQ(checker.live(), 0u) << "every entry handed out has ended";
        }
    }
}
