/*
 * Drives tweens through their handles and through the engine by id, and checks what moved, what
 * stayed active and which callbacks ran. Each test builds its own rig and makes linear tweens on
 * local floats, then steps time by hand, so a value equals the elapsed share of its duration.
 * Callbacks append words to the rig's journal, which shows both order and count. The later tests
 * cover calls made from inside callbacks, handles that outlive their tween, tweens bound to a
 * life, and how callbacks are stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenTestSupport.h"

using namespace rg;
using rgtest::TweenRig;

namespace {
struct Target {
    float value = 0;
};
}  // namespace

// An id matches by kind as well as by value, so text "42" and int 42 are different ids, and &a set
// as a target is told apart from &b set as an object id. The empty query reaches nothing rather
// than everything, which keeps a forgotten id from pausing or killing the whole engine.
TEST(TweenIds, KillPauseAndPlayReachOnlyTheirIdKindAndValue) {
    struct Case {
        const char* name;
        TweenId query;
        std::vector<int> reached;  // indexes into the tweens below
    };
    Target a, b;
    const std::string fly = "Fly";  // an id is a view: the text must outlive the call it is given to
    // Each case builds: 0 text "42", 1 int 42, 2 text "Fly", 3 target &a, 4 object id &b, 5 sequence "Fly".
    const Case cases[] = {
        {"text 42", "42", {0}},
        {"int 42", 42, {1}},
        {"text Fly reaches the tween and the sequence", "Fly", {2, 5}},
        {"std::string", fly, {2, 5}},
        {"target", &a, {3}},
        {"object id", &b, {4}},
        {"unknown text", "Nobody", {}},
        {"no id", TweenId{}, {}},
    };
    for (const Case& c : cases) {
        for (int op = 0; op < 2; ++op) {  // 0: pause then play, 1: kill
            // A new rig for each operation, because the kill pass needs all six tweens active and
            // unpaused again.
            TweenRig rig;
            std::vector<float> values(6, 0);
            std::vector<Tween> handles;
            for (int i = 0; i < 5; ++i)
                handles.push_back(rig.Linear(values[static_cast<size_t>(i)], 1, 1));
            handles[0].SetId("42");
            handles[1].SetId(42);
            handles[2].SetId("Fly");
            handles[3].SetTarget(&a);
            handles[4].SetId(&b);
            float& s = values[5];
            // The appended tween carries no id of its own: values[5] stops or moves because its
            // sequence was reached, so a query for "Fly" counts the sequence once and not its
            // part.
            Sequence seq = rig.tweens.NewSequence().Append(rig.Linear(s, 1, 1)).SetId("Fly");

            auto isReached = [&](int i) {
                for (int r : c.reached) {
                    if (r == i) return true;
                }
                return false;
            };
            // Index 5 is the sequence, which has its own handle type and so is not in the vector
            // of tween handles.
            auto active = [&](int i) {
                return i == 5 ? seq.IsActive() : handles[static_cast<size_t>(i)].IsActive();
            };
            EXPECT_EQ(rig.tweens.Count(c.query), static_cast<int>(c.reached.size())) << c.name;
            if (op == 0) {
                EXPECT_EQ(rig.tweens.Pause(c.query), static_cast<int>(c.reached.size())) << c.name;
                // Paused tweens stay at 0 while the others reach 0.5. After Play and another 0.25
                // s the paused ones stand at 0.25 and the others at 0.75, so the paused time is
                // not caught up.
                rig.Step(0.5f);
                for (int i = 0; i < 6; ++i)
                    EXPECT_EQ(values[static_cast<size_t>(i)], isReached(i) ? 0 : 0.5f) << c.name << " #" << i;
                rig.tweens.Play(c.query);
                rig.Step(0.25f);
                for (int i = 0; i < 6; ++i)
                    EXPECT_EQ(values[static_cast<size_t>(i)], isReached(i) ? 0.25f : 0.75f)
                        << c.name << " #" << i;
            } else {
                EXPECT_EQ(rig.tweens.Kill(c.query), static_cast<int>(c.reached.size())) << c.name;
                for (int i = 0; i < 6; ++i)
                    EXPECT_EQ(active(i), !isReached(i)) << c.name << " #" << i;
                EXPECT_FALSE(rig.tweens.IsTweening(c.query)) << c.name;
            }
        }
    }
}

// One id comes from a string built at run time and the other from a literal, so they lie at
// different addresses and must match by their characters. The number 4120 matches neither,
// although both texts begin with it.
TEST(TweenIds, TheSameIdTextUsedAgainIsTheSameId) {
    TweenRig rig;
    float x = 0, y = 0;
    std::string built = std::to_string(4120) + "DeathFx";
    rig.Linear(x, 1, 1).SetId(built);
    rig.Linear(y, 1, 1).SetId("4120DeathFx");
    EXPECT_EQ(rig.tweens.Count("4120DeathFx"), 2);
    EXPECT_EQ(rig.tweens.Count(4120), 0);
}

// At 0.25 s a plain kill leaves x at 0.25 and runs OnKill alone. With completion x jumps to 1 and
// OnComplete runs before OnKill. Both routes, handle and id, must agree.
TEST(TweenKill, CompletingRunsOnCompleteAndJumpsToTheEndAPlainKillDoesNeither) {
    struct Case {
        bool complete;
        float expectedValue;
        std::vector<std::string> expectedJournal;
    };
    const Case cases[] = {
        {false, 0.25f, {"kill"}},
        {true, 1, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        for (int via = 0; via < 2; ++via) {  // 0: the handle, 1: the engine by id
            TweenRig rig;
            float x = 0;
            Tween t =
                rig.Linear(x, 1, 1).SetId("T").OnComplete(rig.Note("complete")).OnKill(rig.Note("kill"));
            rig.Step(0.25f);
            if (via == 0) {
                t.Kill(c.complete);
            } else {
                rig.tweens.Kill("T", c.complete);
            }
            EXPECT_FLOAT_EQ(x, c.expectedValue);
            EXPECT_EQ(rig.journal, c.expectedJournal);
            EXPECT_FALSE(t.IsActive());
            // One more frame shows that nothing still drives x after the kill.
            rig.Step(0.25f);
            EXPECT_FLOAT_EQ(x, c.expectedValue);
        }
    }
}

// With no last loop to jump to, the end of the loop in progress is used. At 1.25 s the yoyo is a
// quarter into its second loop, which runs from 1 back to 0, so completing gives 0 and not 1.
TEST(TweenKill, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    TweenRig rig;
    float x = 0;
    int completes = 0;
    Tween t = rig.Linear(x, 1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    rig.Step(1.25f);  // in the backward loop
    t.Complete();
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_EQ(completes, 1);
}

// The end of a relative tween is its start plus the given amount, and the start is read late.
// Completing during the 10 s delay must therefore read x = 3 first and land on 3 + 2 = 5; without
// that read it would have no base to add to.
TEST(TweenKill, CompletingATweenThatHasNotMovedReadsItsStartFirst) {
    TweenRig rig;
    float x = 3;
    Tween t = rig.Linear(x, 2, 1).SetRelative().SetDelay(10);
    t.Complete();
    EXPECT_FLOAT_EQ(x, 5);
}

// Each case changes the set of tweens while the engine is walking it. One 0.5 s frame follows, so
// an undisturbed tween ends at 0.5, one stopped before its turn at 0, and a completed one at 1. A
// is created first and updates first, so what it does to B takes effect before B moves in that
// frame.
TEST(TweenCallbacks, KillingCompletingAndCreatingFromCallbacksIsSafe) {
    struct Case {
        const char* name;
        // Makes tween A (first in update order) and B, and wires the callbacks under test.
        std::function<void(TweenRig&, Tween& a, Tween& b, float& xa, float& xb)> wire;
        float expectedA, expectedB;
        std::vector<std::string> expectedJournal;
    };
    const Case cases[] = {
        {"A's update kills B before B moves",
         [](TweenRig&, Tween& a, Tween& b, float&, float&) { a.OnUpdate([b] { b.Kill(); }); },
         0.5f,
         0,
         {"B.kill"}},
        {"A's update completes B",
         [](TweenRig&, Tween& a, Tween& b, float&, float&) { a.OnUpdate([b] { b.Complete(); }); },
         0.5f,
         1,
         {"B.complete", "B.kill"}},
        {"A kills itself in its update",
         [](TweenRig&, Tween& a, Tween&, float&, float&) { a.OnUpdate([a] { a.Kill(); }); },
         0.5f,
         0.5f,
         {"A.kill"}},
        {"A completes itself in its start",
         [](TweenRig&, Tween& a, Tween&, float&, float&) { a.OnStart([a] { a.Complete(); }); },
         1,
         0.5f,
         {"A.complete", "A.kill"}},
        {"A's kill kills B",
         [](TweenRig&, Tween& a, Tween& b, float&, float&) {
             // Killing A in its start leaves xa at 0, since the start runs before the first value
             // is written. This OnKill replaces the journal hook, so "A.kill" is not expected
             // here.
             a.OnStart([a] { a.Kill(); }).OnKill([b] { b.Kill(true); });
         },
         0,
         1,
         {"B.complete", "B.kill"}},
        {"A's update kills everything",
         [](TweenRig& r, Tween& a, Tween&, float&, float&) { a.OnUpdate([&r] { r.tweens.KillAll(); }); },
         0.5f,
         0,
         {"A.kill", "B.kill"}},
        {"A's complete kills itself again",
         [](TweenRig&, Tween& a, Tween&, float&, float&) {
             // The second kill arrives while the first completion is still running. It must not
             // complete A again, and "A.kill" must appear once. The replaced OnComplete is why
             // "A.complete" is absent.
             a.OnStart([a] { a.Complete(); }).OnComplete([a] { a.Kill(true); });
         },
         1,
         0.5f,
         {"A.kill"}},
        {"A's update pauses B",
         [](TweenRig&, Tween& a, Tween& b, float&, float&) { a.OnUpdate([b] { b.Pause(); }); },
         0.5f,
         0,
         {}},
        {"A's update makes a tween that waits for the next update",
         [](TweenRig& r, Tween& a, Tween&, float& xa, float&) {
             // C runs on the same float as A, yet xa stays at 0.5 and "C.start" is not noted,
             // because a tween made during an update does not take part in it.
             a.OnUpdate([&r, &xa, made = false]() mutable {
                 if (made) return;
                 made = true;
                 r.Linear(xa, 100, 1).OnStart(r.Note("C.start"));
             });
         },
         0.5f,
         0.5f,
         {}},
    };
    for (const Case& c : cases) {
        TweenRig rig;
        float xa = 0, xb = 0;
        Tween a = rig.Linear(xa, 1, 1).OnComplete(rig.Note("A.complete")).OnKill(rig.Note("A.kill"));
        Tween b = rig.Linear(xb, 1, 1).OnComplete(rig.Note("B.complete")).OnKill(rig.Note("B.kill"));
        c.wire(rig, a, b, xa, xb);  // may replace the journal hooks above
        rig.Step(0.5f);
        EXPECT_FLOAT_EQ(xa, c.expectedA) << c.name;
        EXPECT_FLOAT_EQ(xb, c.expectedB) << c.name;
        EXPECT_EQ(rig.journal, c.expectedJournal) << c.name;
    }
}

// An update that follows a kill closes up the running list as it goes; engine-wide calls made from a
// callback on the way must still reach each tween once, in creation order, and only those present.
TEST(TweenCallbacks, EngineWideCallsFromCallbacksReachEachTweenOnceWhileTheListClosesUp) {
    TweenRig rig;
    float gone = 0, x[4] = {};
    // Created first so that killing it opens a gap ahead of the others, which forces the later
    // tweens to move down in the list.
    rig.Linear(gone, 1, 1).SetId("gone");
    for (float& v : x)
        rig.Linear(v, 1, 1).SetId("x").OnKill(rig.Note("x.kill"));
    std::vector<int> seen;
    float last = 0;
    bool made = false;
    rig.Linear(last, 1, 1).OnUpdate([&] {
        seen.push_back(rig.tweens.Count("x"));
        seen.push_back(rig.tweens.ActiveCount());
        if (!made) {
            made = true;
            rig.Linear(gone, 2, 1).SetId("x");  // waits for the next update; present for the calls below
        }
        seen.push_back(rig.tweens.Pause("x"));
        seen.push_back(rig.tweens.Play("x"));
    });
    rig.Step(0.25f);
    rig.tweens.Kill("gone");
    rig.Step(0.25f);  // drops "gone" on the way, moving the rest down before the callback runs
    // Four numbers for each update. In the first, four "x" tweens and six active ones are counted,
    // then Pause and Play reach five because the new tween was just added. In the second, five "x"
    // tweens and "last" make six again, as "gone" has left and the new one has joined.
    EXPECT_EQ(seen, (std::vector<int>{4, 6, 5, 5, 5, 6, 5, 5}));
    EXPECT_EQ(rig.tweens.Kill("x"), 5);
    // Five tweens are killed but four notes appear, since the one made in the callback has no
    // OnKill.
    EXPECT_EQ(rig.journal, (std::vector<std::string>(4, "x.kill")));
    // Pausing and playing again within one callback costs no time: two frames of 0.25 s still give
    // 0.5.
    EXPECT_FLOAT_EQ(x[3], 0.5f);
    EXPECT_FLOAT_EQ(last, 0.5f);
}

// The second tween is created while the first is finishing. It reads its start as 1, waits for the
// next frame, and is halfway back at 0.5 after 0.25 s, so the finished tween must no longer write
// to x.
TEST(TweenCallbacks, ACompleteCallbackMayStartTheNextTweenOnTheSameValue) {
    TweenRig rig;
    float x = 0;
    rig.Linear(x, 1, 0.5f).OnComplete([&] { rig.Linear(x, 0, 0.5f).OnComplete(rig.Note("back")); });
    rig.Step(0.5f);
    EXPECT_FLOAT_EQ(x, 1);
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    rig.Step(0.25f);
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"back"}));
}

// A handle must recognise that its own tween is gone even when another now uses the slot. If it
// did not, old.Kill() or the setters below would hit the new tween.
TEST(TweenHandles, AStaleHandleReadsInactiveAndDoesNothingToTheTweenInItsSlot) {
    TweenRig rig;
    float x = 0, y = 0;
    Tween old = rig.Linear(x, 1, 0.1f);
    rig.Step(0.2f);  // done; its slot is free for the next tween
    ASSERT_FALSE(old.IsActive());
    Tween fresh = rig.Linear(y, 1, 1).OnKill(rig.Note("fresh.kill"));
    old.Kill();
    old.Pause();
    old.Complete();
    // The chain must stay callable on a stale handle and leave no trace: no tween gains the id,
    // the delay or the callback.
    old.SetLoops(5).SetDelay(3).SetId("Stale").OnComplete(rig.Note("stale.complete"));
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Elapsed(), 0);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(rig.tweens.Count("Stale"), 0);
    rig.Step(0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    rig.Step(0.5f);
    // Natural completion also runs OnKill, and "stale.complete" did not attach itself to the new
    // tween.
    EXPECT_TRUE(rig.journal == (std::vector<std::string>{"fresh.kill"}));
    // A handle that never referred to a tween follows the same rule as a stale one.
    Tween none;
    none.Kill();
    none.Pause().Play().Restart();
    EXPECT_FALSE(none.IsActive());
}

TEST(TweenHandles, PausePlayRestartGotoAndTheQueries) {
    TweenRig rig;
    float x = 0;
    Tween t = rig.Linear(x, 1, 1).SetLoops(2, LoopType::Yoyo).OnComplete(rig.Note("complete"));
    rig.Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    t.Play();
    rig.Step(0.25f);
    // Elapsed leaves out the paused frame, 0.25 + 0.25 = 0.5, and Duration is the length of one
    // loop, not of both.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1);
    // A position counts across loops: 1.25 is one full loop plus 0.25 of the backward one, so x is
    // 1 - 0.25 = 0.75.
    t.Goto(1.25f);  // into the backward loop
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    t.Goto(0.5f);  // backwards: silent
    EXPECT_FLOAT_EQ(x, 0.5f);
    t.Restart();
    EXPECT_FLOAT_EQ(x, 0);
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    // Position 2 is the end of both loops. The yoyo finishes where it began, so x is 0, and
    // completing ends the tween as it would in a normal update.
    t.Goto(2);  // the end finishes it
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(rig.journal, (std::vector<std::string>{"complete"}));
}

// OnComplete runs before the engine lets the tween go, so a Restart made there must cancel its
// removal. The third round does not restart, and the tween then ends in the usual way.
TEST(TweenHandles, RestartFromItsOwnCompleteKeepsTheTweenAlive) {
    TweenRig rig;
    float x = 0;
    int rounds = 0;
    Tween t = rig.Linear(x, 1, 0.5f);
    t.OnComplete([t, &rounds] {
        if (++rounds < 3) t.Restart();
    });
    // Six frames leave room for more than three rounds, so an extra completion would show in the
    // count.
    rig.Step(0.5f, 6);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenLinks, ALinkedTweenDiesSilentlyWithItsLife) {
    TweenRig rig;
    float x = 0;
    LifeToken life = LifeToken::Make();
    Tween t = rig.Linear(x, 1, 1).SetLink(life).OnComplete(rig.Note("complete")).OnKill(rig.Note("kill"));
    rig.Step(0.25f);
    // Ending the life is enough; nobody calls Kill. The next frame must drop the tween before it
    // writes, so x stays at 0.25, and neither OnComplete nor OnKill runs.
    life->alive = false;
    EXPECT_EQ(rig.tweens.Count(&x), 0);
    rig.Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(rig.journal.empty());
}

// A setter that jumps its own tween back: the jump runs OnUpdate itself; after it, a tween bound to a life
// skips that update's own OnUpdate (it has moved under the update), one that is not runs it as well.
TEST(TweenLinks, ABoundTweenWhoseSetterJumpsItSkipsThatOnUpdate) {
    for (const bool bound : {true, false}) {
        TweenRig rig;
        float x = 0;
        int updates = 0;
        // Declared before it is assigned because the setter below captures it by reference and
        // needs the finished handle.
        Tween t;
        t = rig.tweens
                .To([&x] { return x; },
                    [&](float v) {
                        x = v;
                        // Goto(0) calls this setter again with 0, which is below 0.5, so the
                        // nesting stops after one level.
                        if (v >= 0.5f) t.Goto(0);
                    },
                    1.0f, 1)
                .SetEase(Ease::Linear)
                .OnUpdate([&updates] { ++updates; });
        if (bound) t.SetLink(LifeToken::Make());
        rig.Step(0.25f);
        rig.Step(0.25f);  // reaches 0.5: the setter jumps back to the start
        // The first frame gives one update and the jump a second. The free tween then runs the
        // frame's own OnUpdate as a third.
        EXPECT_EQ(updates, bound ? 2 : 3) << (bound ? "bound" : "free");
        EXPECT_FLOAT_EQ(x, 0) << (bound ? "bound" : "free");
        EXPECT_FLOAT_EQ(t.Elapsed(), 0) << (bound ? "bound" : "free");
    }
}

TEST(TweenCallbacks, CallbacksUpToTheInlineCapacityAreStoredInline) {
    struct Big {
        char bytes[TweenCallback::kCapacity];
    };
    struct Bigger {
        char bytes[TweenCallback::kCapacity + 8];
    };
    Big big{};
    Bigger bigger{};
    bigger.bytes[0] = 2;
    int sum = 0;
    // The capture is exactly kCapacity bytes, the largest size that must still fit inline.
    TweenCallback exact = [big] { (void)big; };
    TweenCallback heap = [bigger, &sum] { sum += bigger.bytes[0]; };  // past the capacity: on the heap
    auto owned = std::make_unique<int>(5);
    // A unique_ptr capture cannot be copied, so this also requires TweenCallback to accept
    // callables that can only be moved.
    TweenCallback moveOnly = [p = std::move(owned), &sum] { sum += *p; };
    EXPECT_TRUE(exact.IsInline());
    EXPECT_FALSE(heap.IsInline());
    EXPECT_TRUE(moveOnly.IsInline());
    heap();
    TweenCallback moved = std::move(moveOnly);
    moved();
    // 2 from the heap callback and 5 from the moved one. The source of the move must read as
    // empty, so the owned int has a single holder.
    EXPECT_EQ(sum, 7);
    EXPECT_FALSE(static_cast<bool>(moveOnly));
}
