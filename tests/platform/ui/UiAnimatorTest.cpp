/*
 * Tests an animator that has clip lengths but plays no pictures: it tracks which state runs on a
 * layer and for how long. The tests fill in a clip list, play states by name, step the world and
 * read the state time back.
 */
#include <gtest/gtest.h>

#include "core/AnimatorExtension.h"
#include "platform/ui/Animator.h"
#include "platform/world/World.h"

using namespace rg;

namespace {

constexpr float kFrame = 1.0f / 60;

Animator* PopupAnimator(World& world) {
    auto* a = world.CreateObject("Popup")->AddComponent<Animator>();
    // The repeated "Deactive" is deliberate: looking it up must give the later 0.4 and not 0.3.
    // The third field makes "Idle" loop.
    a->clips = {{"Active", 0.5f}, {"Deactive", 0.3f}, {"Idle", 1.0f, true}, {"Deactive", 0.4f}};
    return a;
}

}  // namespace

TEST(UiAnimator, LengthsComeFromDataAndTheLastClipOfANameWins) {
    World world;
    Animator* a = PopupAnimator(world);
    EXPECT_FLOAT_EQ(AnimatorExtension::LengAnimation(a, "Active"), 0.5f);
    EXPECT_FLOAT_EQ(AnimatorExtension::LengAnimation(a, "Deactive"), 0.4f);
    a->Play("Deactive");
    EXPECT_FLOAT_EQ(a->currentLength(), 0.4f);
}

TEST(UiAnimator, StateTimeFollowsTheChosenClock) {
    struct Case {
        const char* name;
        Animator::UpdateMode mode;
        float timeScale;
        bool enabled;
        float expected;  // after 30 frames
    };
    const Case cases[] = {
        {"game time", Animator::UpdateMode::Normal, 1, true, 0.5f},
        {"game time, half speed", Animator::UpdateMode::Normal, 0.5f, true, 0.25f},
        {"game time, paused", Animator::UpdateMode::Normal, 0, true, 0},
        {"real time, paused", Animator::UpdateMode::UnscaledTime, 0, true, 0.5f},
        {"disabled", Animator::UpdateMode::UnscaledTime, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Animator* a = PopupAnimator(world);
        a->updateMode = c.mode;
        world.time().SetTimeScale(c.timeScale);
        a->Play("Active");
        // Disabled only after Play, so there is a current state whose time must stay at 0. The 30
        // frames of 1/60 s amount to 0.5 s of real time, or 0.25 s at half speed.
        a->SetEnabled(c.enabled);
        for (int i = 0; i < 30; ++i)
            world.Step(kFrame);
        EXPECT_NEAR(a->stateTime(), c.expected, 1e-4f);
    }
}

TEST(UiAnimator, PlayRestartsFromTheStartOnItsLayer) {
    World world;
    Animator* a = PopupAnimator(world);
    a->Play("Active");
    // 40 frames are about 0.67 s, past the 0.5 s clip.
    for (int i = 0; i < 40; ++i)
        world.Step(kFrame);
    EXPECT_TRUE(a->finished());
    EXPECT_GE(a->normalizedTime(), 1);

    a->Play("Idle", 1);
    a->Play("Active");
    EXPECT_EQ(a->stateTime(), 0);
    EXPECT_FALSE(a->finished());
    EXPECT_EQ(a->currentState(1), "Idle");
    for (int i = 0; i < 90; ++i)
        world.Step(kFrame);
    EXPECT_FALSE(a->finished(1)) << "a looping state never finishes";
    // 90 frames are 1.5 s on a 1 s clip. The normalized time keeps counting loops and does not
    // wrap back to 0.5.
    EXPECT_NEAR(a->normalizedTime(1), 1.5f, 1e-3f);

    // An unknown name is ignored and the current state stays.
    a->Play("NoSuchState");
    EXPECT_EQ(a->currentState(), "Active");
    // The last argument is a fraction of the clip: half of 0.4 s starts it at 0.2 s.
    a->Play("Deactive", 0, 0.5f);
    EXPECT_NEAR(a->stateTime(), 0.2f, 1e-6f);
}
