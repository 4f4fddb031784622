/*
 * Runs skeleton components inside a World and checks what they add around the animation state:
 * clocks, enabling, destruction, data swaps and attachment points. The fixture puts two skeletons
 * with the same clips into the world's library, Spawn attaches one to a new object, and Run steps
 * the world at 60 frames a second, which advances the component's state and calls its handlers.
 * Several tests destroy or swap a component from one of those handlers, while its own state is
 * still reporting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonFixtures.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/skeleton/SkeletonSystem.h"
#include "platform/world/World.h"

using namespace rg;
using rgtest::Lines;

namespace {

constexpr float kFrame = 1.0f / 60;

class SkeletonComponent : public ::testing::Test {
protected:
    SkeletonComponent() {
        world.skeletons().library().Add(rgtest::TestSkeleton("spider"));
        world.skeletons().library().Add(rgtest::TestSkeleton("gun"));
    }
    // Frames until `seconds` of game time have passed at 60 per second.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. A product that lands just under a whole number,
        // say 11.9999 for 0.2 s, would otherwise be truncated and lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            world.Step(kFrame);
    }
    SkeletonAnimation* Spawn(const char* name = "spider") {
        return world.CreateObject(name)->AddComponent<SkeletonAnimation>(name);
    }
    World world;
};

}  // namespace

TEST_F(SkeletonComponent, WorldStepAdvancesEnabledSkeletonsAndRunsTheirEventHandlers) {
    SkeletonAnimation* spider = Spawn();
    int hits = 0;
    spider->state().OnEvent([&](TrackEntry&, const SkeletonEvent& e) {
        if (e.name == "hit") ++hits;
    });
    TrackEntryRef attack = spider->state().SetAnimation(0, "attack", false);
    spider->state().AddAnimation(0, "walk", true);
    // The three runs end at 0.2, 0.3 and 0.6 s. The hit at 0.25 falls in the second, and the third
    // passes attack's end at 0.5, after which the queued walk takes over. The count stays at 1
    // because walk's own events have other names.
    Run(0.2f);
    EXPECT_EQ(hits, 0);
    Run(0.1f);
    EXPECT_EQ(hits, 1);
    Run(0.3f);
    EXPECT_FALSE(attack) << "replaced by the queued walk and ended";
    EXPECT_EQ(spider->state().current(0)->name(), "walk");
    EXPECT_EQ(hits, 1);
}

TEST_F(SkeletonComponent, WhichClockASkeletonFollows) {
    struct Case {
        const char* name;
        float worldTimeScale;
        float skeletonTimeScale;
        bool unscaled;
        float expectedTrackTime;  // after 0.5 s of real time
    };
    const Case cases[] = {
        {"game time", 1, 1, false, 0.5f},          {"game time at half speed", 0.5f, 1, false, 0.25f},
        {"paused game", 0, 1, false, 0},           {"real time while paused", 0, 1, true, 0.5f},
        {"its own time scale", 1, 2, false, 1.0f}, {"its own time scale 0", 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.skeletons().library().Add(rgtest::TestSkeleton());
        auto* s = w.CreateObject("spider")->AddComponent<SkeletonAnimation>("spider");
        s->timeScale = c.skeletonTimeScale;
        s->unscaledTime = c.unscaled;
        w.time().SetTimeScale(c.worldTimeScale);
        TrackEntryRef e = s->state().SetAnimation(0, "walk", true);
        for (int i = 0; i < 30; ++i)
            w.Step(kFrame);
        // Thirty frames make 0.5 s of real time, multiplied by the world's scale unless
        // unscaledTime is set, and by the skeleton's own scale: 0.5 x 1 x 2 = 1.0. The tolerance
        // absorbs the rounding of thirty additions of 1/60.
        EXPECT_NEAR(e->trackTime(), c.expectedTrackTime, 1e-4f);
    }
}

TEST_F(SkeletonComponent, OnlyEnabledSkeletonsOnActiveObjectsAreAdvanced) {
    SkeletonAnimation* spider = Spawn();
    TrackEntryRef walk = spider->state().SetAnimation(0, "walk", true);
    Run(0.25f);
    const float t = walk->trackTime();
    spider->SetEnabled(false);
    Run(0.25f);
    EXPECT_FLOAT_EQ(walk->trackTime(), t);
    spider->SetEnabled(true);
    spider->gameObject().SetActive(false);
    Run(0.25f);
    EXPECT_FLOAT_EQ(walk->trackTime(), t);
    spider->gameObject().SetActive(true);
    Run(0.25f);
    // The two pauses of 0.25 s are not caught up: the track continues from t, where catching up
    // would give t + 0.75.
    EXPECT_NEAR(walk->trackTime(), t + 0.25f, 1e-4f);
    EXPECT_EQ(world.skeletons().registeredCount(), 1u);
}

TEST_F(SkeletonComponent, DestroyingAnObjectFromAnEventHandlerIsSafe) {
    SkeletonAnimation* a = Spawn();
    SkeletonAnimation* b = Spawn();
    // Runs at the hit, 0.25 s in, and destroys the other object before the one whose state is
    // making this report. The rest of the run then has to step a world without either of them.
    a->state().OnEvent([&](TrackEntry&, const SkeletonEvent&) {
        world.Destroy(&b->gameObject());
        world.Destroy(&a->gameObject());
    });
    a->state().SetAnimation(0, "attack", false);
    b->state().SetAnimation(0, "walk", true);
    Run(0.5f);
    EXPECT_EQ(world.skeletons().registeredCount(), 0u);
    EXPECT_EQ(world.Find("spider"), nullptr);
}

TEST_F(SkeletonComponent, SwappingSkeletonDataStartsOverOnTheNewData) {
    SkeletonAnimation* s = Spawn();
    int heard = 0;
    s->state().OnEvent([&](TrackEntry&, const SkeletonEvent&) { ++heard; });
    TrackEntryRef old = s->state().SetAnimation(0, "walk", true);
    s->SetSkin("");
    ASSERT_TRUE(s->SetSkeletonData("gun"));
    EXPECT_EQ(s->skeleton()->name, "gun");
    EXPECT_EQ(s->skeletonDataName(), "gun");
    EXPECT_FALSE(old);
    EXPECT_FALSE(s->state().GetCurrent(0));
    EXPECT_EQ(s->state().listenerCount(), 0u) << "handlers are registered again after a swap";
    s->state().SetAnimation(0, "attack", false);
    Run(0.5f);
    // The new attack passes its hit at 0.25, so an old handler carried over by the swap would have
    // counted it.
    EXPECT_EQ(heard, 0);

    LogCapture log;
    EXPECT_FALSE(s->SetSkeletonData("nothing"));
    EXPECT_TRUE(log.Contains(R"(Skeleton data "nothing" not found (on "spider"))"));
    EXPECT_EQ(s->skeleton()->name, "gun") << "an unknown name changes nothing";
}

TEST_F(SkeletonComponent, SwappingSkeletonDataFromInsideAnEventHandlerIsSafe) {
    SkeletonAnimation* s = Spawn();
    Lines heard;
    s->state().OnEvent([&](TrackEntry& e, const SkeletonEvent& ev) {
        heard.push_back(e.name() + " " + ev.name);  // the entry and event are intact for the whole call
        s->SetSkeletonData("gun");
        heard.push_back(e.name() + " " + ev.name);
        s->state().SetAnimation(0, "idle", true);
    });
    s->state().SetAnimation(0, "walk", true);
    s->state().SetTimeScale(2.4f);
    // The state's scale turns 1/3 s into 0.8 s, past left at 0.25 and right at 0.75. Both heard
    // lines come from one call, before and after the swap: e and ev must outlive the data they
    // belong to until the handler returns.
    world.Step(1.0f / 3);  // 0.8 s of walk: left and right due together; right goes with the old state
    EXPECT_EQ(heard, (Lines{"walk left", "walk left"}));
    EXPECT_EQ(s->skeleton()->name, "gun");
    EXPECT_EQ(s->state().current(0)->name(), "idle");
    Run(0.5f);
    EXPECT_TRUE(s->state().current(0)->started());
}

TEST_F(SkeletonComponent, ClearStateEndsEveryTrack) {
    SkeletonAnimation* s = Spawn();
    Lines ends;
    s->state().OnEnd([&](TrackEntry& e) { ends.push_back(e.name()); });
    s->state().SetAnimation(0, "walk", true);
    s->state().SetAnimation(1, "attack", false);
    Run(0.1f);
    // The ends are reported before this call returns, in track order, without another step.
    s->ClearState();
    EXPECT_EQ(ends, (Lines{"walk", "attack"}));
}

TEST_F(SkeletonComponent, AttachmentPointsFollowTransformScaleAndFlip) {
    SkeletonAnimation* s = Spawn();  // "muzzle" at (2, 1)
    s->transform().SetPosition({10, 5, 0});
    EXPECT_EQ(s->PointPosition("muzzle"), (Vec3{12, 6, 0}));
    s->SetFlipX(true);
    EXPECT_TRUE(s->flipX());
    EXPECT_EQ(s->PointPosition("muzzle"), (Vec3{8, 6, 0}));
    s->transform().SetLocalScale({2, 2, 1});
    // The flip is still on and the scale applies to the offset, not to the position: x = 10 - 2 x
    // 2 = 6 and y = 5 + 1 x 2 = 7. A point that does not exist falls back to the object's own
    // position.
    EXPECT_EQ(s->PointPosition("muzzle"), (Vec3{6, 7, 0}));
    EXPECT_EQ(s->PointPosition("nowhere"), (Vec3{10, 5, 0}));
}

TEST_F(SkeletonComponent, GraphicIsTheScreenSpaceFormWithTheSameState) {
    auto* g = world.CreateObject("reward")->AddComponent<SkeletonGraphic>("gun");
    EXPECT_TRUE(g->isScreenSpace());
    EXPECT_FALSE(Spawn()->isScreenSpace());
    int completes = 0;
    g->state().SetAnimation(0, "attack", false)->onComplete = [&](TrackEntry&) { ++completes; };
    Run(0.6f);
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonComponent, UnknownSkeletonNameIsLoggedAndAnimationsAreRefused) {
    LogCapture log;
    SkeletonAnimation* s = world.CreateObject("ghost")->AddComponent<SkeletonAnimation>("Ghost");
    EXPECT_FALSE(s->valid());
    EXPECT_TRUE(log.Contains(R"(Skeleton data "Ghost" not found (on "ghost"))"));
    // A component without data still has a state that can be called and stepped; it answers with
    // an empty entry reference.
    EXPECT_FALSE(s->state().SetAnimation(0, "walk", true));
    Run(0.1f);
}

TEST_F(SkeletonComponent, SkeletonDataFileLoadsThroughTheSystem) {
    LogCapture log;
    EXPECT_TRUE(world.skeletons().LoadLibrary(std::string(RG_SOURCE_DIR) +
                                              "/tests/platform/skeleton/data/sample_skeletons.json"));
    EXPECT_TRUE(world.skeletons().library().Find("Gatlingun"));
    EXPECT_FALSE(world.skeletons().LoadLibrary("/nonexistent.json"));
    EXPECT_TRUE(log.Contains("/nonexistent.json:0: file: cannot be read"));
}
