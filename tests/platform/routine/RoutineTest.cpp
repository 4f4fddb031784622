/*
 * Checks when a waiting routine resumes within a frame and what ends it early. StartRoutine runs a
 * routine up to its first wait, and later World::Step calls carry it on. Resume points are read
 * from a journal in which Host notes its updates with the frame number, so the entry just before
 * "resumed" tells the frame and phase. The ownership tests count ticks instead, to show whether a
 * stopped routine ever went on, and the last test waits for an asset load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/assets/AssetRegistry.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/world/World.h"

using namespace rg;
using Journal = std::vector<std::string>;

namespace {

// Notes each Update and each fixed step with the frame number, and starts a routine on request.
class Host : public Component {
public:
    Journal* journal = nullptr;
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("Fixed"); }
    void Note(const std::string& what) {
        if (journal) journal->push_back(std::to_string(world().time().frameCount()) + ":" + what);
    }
};

// Runs the case's body as a child routine. `body` is taken by value, so the coroutine's frame
// holds the callable for as long as the routine made from it is awaited.
Routine Wait(Host* h, std::function<Routine(Host*)> body) {
    co_await body(h);
}

struct ResumeCase {
    const char* name;
    float dt;
    float timeScale;
    std::function<Routine(Host*)> body;
    std::function<void(World&, int frame)> perFrame;  // runs before each Step
    std::string expectedResume;                       // journal entry just before "resumed"
};

// Global so that the condition and the per-frame hook can share it without captures; the loop
// resets it for each case.
bool gFlag = false;

}  // namespace

TEST(RoutineResume, WaitsResumeAtTheirPointsOfTheFrame) {
    const ResumeCase cases[] = {
        {"next frame resumes after the next frame's Update", 0.1f, 1,
         [](Host* h) -> Routine {
             co_await NextFrame();
             h->Note("resumed");
         },
         nullptr, "2:Update"},
        {"seconds(0) still waits one frame", 0.1f, 1,
         [](Host* h) -> Routine {
             co_await Seconds(0);
             h->Note("resumed");
         },
         nullptr, "2:Update"},
        {"seconds counts game time: 0.25 s from t=0.1 resumes at t=0.4", 0.1f, 1,
         [](Host* h) -> Routine {
             // Started at t=0.1, the wait is due at 0.35. Frame 3 ends at 0.3, too early, so frame
             // 4 is the first that reaches it.
             co_await Seconds(0.25f);
             h->Note("resumed");
         },
         nullptr, "4:Update"},
        {"real seconds run at time scale 0", 0.1f, 0,
         [](Host* h) -> Routine {
             // At time scale 0 game time stands still, so only a wait on unscaled time can end; it
             // does so in the same frame 4 as the scaled case.
             co_await RealSeconds(0.25f);
             h->Note("resumed");
         },
         nullptr, "4:Update"},
        {"until resumes the frame after the condition holds", 0.1f, 1,
         [](Host* h) -> Routine {
             // The hook sets the flag before the third Step, and the routine is expected to resume
             // after that same Step's Update.
             co_await Until([] { return gFlag; });
             h->Note("resumed");
         },
         [](World&, int frame) { gFlag = frame >= 3; }, "3:Update"},
        {"fixed-step wait resumes after the next fixed step, before Update", 0.02f, 1,
         [](Host* h) -> Routine {
             // The dt of 0.02 gives each Step one fixed step, so the resume falls between frame
             // 2's fixed step and its Update.
             co_await NextFixedStep();
             h->Note("resumed");
         },
         nullptr, "2:Fixed"},
        {"a child routine runs to its end before the parent goes on", 0.1f, 1,
         [](Host* h) -> Routine {
             // The child's two waits end in frames 2 and 3. The parent goes on in the same frame
             // as the child ends, with no Update in between, so "child done" directly precedes
             // "resumed".
             co_await [](Host* hh) -> Routine {
                 co_await NextFrame();
                 co_await NextFrame();
                 hh->Note("child done");
             }(h);
             h->Note("resumed");
         },
         nullptr, "3:child done"},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        gFlag = false;
        // A fresh world per case restarts the frame count and the clock, on which the expected
        // entries depend.
        World world;
        Journal j;
        auto* host = world.CreateObject("host")->AddComponent<Host>();
        host->journal = &j;
        world.time().SetTimeScale(c.timeScale);
        bool started = false;
        for (int frame = 1; frame <= 8; ++frame) {
            if (c.perFrame) c.perFrame(world, frame);
            world.Step(c.dt);
            if (!started) {  // start after frame 1's Update, as a routine started by Update would
                host->StartRoutine(Wait(host, c.body));
                started = true;
            }
        }
        bool found = false;
        // Starts at 1 because the entry before the match is read. Only the first match counts, and
        // `found` makes a routine that never resumed within the eight frames fail too.
        for (size_t i = 1; i < j.size(); ++i) {
            if (j[i].find(":resumed") != std::string::npos) {
                EXPECT_EQ(j[i - 1], c.expectedResume);
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(RoutineOwnership, DeactivatingTheObjectStopsRoutinesDisablingTheComponentDoesNot) {
    World world;
    auto* host = world.CreateObject("host")->AddComponent<Host>();
    int ticks = 0;
    auto counter = [](int* t) -> Routine {
        for (;;) {
            ++*t;
            co_await NextFrame();
        }
    };
    host->StartRoutine(counter(&ticks));
    EXPECT_EQ(ticks, 1);  // runs to its first wait inside StartRoutine
    // Disabling the component leaves the routine running: the two steps take ticks from 1 to 3.
    host->SetEnabled(false);
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(ticks, 3);
    host->gameObject().SetActive(false);
    world.Step(0.1f);
    // Activating the object again does not revive the routine: ticks stays at 3 and the scheduler
    // holds none.
    host->gameObject().SetActive(true);
    world.Step(0.1f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST(RoutineOwnership, StartOnAnInactiveObjectIsRefused) {
    World world;
    auto* host = world.CreateObject("host")->AddComponent<Host>();
    host->gameObject().SetActive(false);
    int ticks = 0;
    // The body would count before any wait, so ticks at 0 shows that a refused routine does not
    // even begin. The caller can tell from the handle, which tests false.
    RoutineHandle h = host->StartRoutine([](int* t) -> Routine {
        ++*t;
        co_return;
    }(&ticks));
    EXPECT_FALSE(h);
    EXPECT_EQ(ticks, 0);
}

TEST(RoutineOwnership, ARoutineMayDeactivateItsOwnObjectOrStopItself) {
    World world;
    auto* host = world.CreateObject("host")->AddComponent<Host>();
    int after = 0;
    // Pointers go in as parameters, which the coroutine copies into its frame. Captures would live
    // in the lambda object, a temporary that is gone once StartRoutine's statement ends, while the
    // routine still has waits to come.
    host->StartRoutine([](Host* h, int* a) -> Routine {
        co_await NextFrame();
        h->gameObject().SetActive(false);  // stops this very routine; it runs on to its next wait
        ++*a;
        co_await NextFrame();
        ++*a;
    }(host, &after));
    // The handle is returned only after the routine has run to its first wait, so the routine
    // waits a frame before reading it through `me`.
    RoutineHandle self;
    self = host->StartRoutine([](Host* h, RoutineHandle* me, int* a) -> Routine {
        co_await NextFrame();
        h->StopRoutine(*me);
        co_await NextFrame();
        *a += 100;
    }(host, &self, &after));
    for (int i = 0; i < 4; ++i)
        world.Step(0.1f);
    // The 1 comes from the line after SetActive(false). A second resume there would make it 2, and
    // the other routine going on past its stop would add 100.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST(RoutineOwnership, DestroyStopsRoutinesAtOnce) {
    World world;
    auto* host = world.CreateObject("host")->AddComponent<Host>();
    int ticks = 0;
    host->StartRoutine([](int* t) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*t;
        }
    }(&ticks));
    world.Step(0.1f);
    // Destroyed between steps after one tick; the two steps that follow must add nothing.
    world.Destroy(&host->gameObject());
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST(RoutineLoad, WaitsForAnAssetLoadedOnALaterFrame) {
    World world;
    world.assets().AddKeyed("Thing", Template{"Thing", nullptr});
    auto* host = world.CreateObject("host")->AddComponent<Host>();
    const Template* got = nullptr;
    int64_t frameLoaded = 0;
    host->StartRoutine([](Host* h, const Template** out, int64_t* frame) -> Routine {
        auto load = h->world().assets().LoadAsync("Thing");
        // The request is still open when LoadAsync returns, even for a registered key, so the
        // routine really has to wait.
        EXPECT_FALSE(load->isDone);
        co_await Load(load);
        *out = load->result;
        *frame = h->world().time().frameCount();
    }(host, &got, &frameLoaded));
    for (int i = 0; i < 3; ++i)
        world.Step(0.1f);
    // An assert rather than an expect, because the next check reads through the pointer.
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name, "Thing");
    // The routine starts before any Step, and the load completes during the first one, hence frame
    // 1.
    EXPECT_EQ(frameLoaded, 1);
    // An unknown key also finishes after a step, so a waiter is not left hanging; the result is
    // null and the error names the key.
    auto missing = world.assets().LoadAsync("Nope");
    world.Step(0.1f);
    EXPECT_TRUE(missing->isDone);
    EXPECT_EQ(missing->result, nullptr);
    EXPECT_NE(missing->error.find("Nope"), std::string::npos);
}
