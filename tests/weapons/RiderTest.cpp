// The rider at the train's gun: its grip on the handles, its poses at the level's end, its jumps at a
// station, and the footsteps every walking character makes.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "level/LevelManager.h"
#include "level/Station.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "train/BaseStaff.h"
#include "train/TrainController.h"
#include "weapons/AllyArena.h"
#include "weapons/BaseGun.h"
#include "weapons/CharacterController.h"
#include "weapons/Gunner.h"

using namespace rg;
using rgtest::AllyArena;

namespace {

// Distance allowed where a position is sampled on the step that a RunUntil condition first holds.
// The other position checks are tighter, 1e-3 or 1e-4.
constexpr float kNear = 0.05f;

// Counts the hands that are really shown: null entries are skipped, and so is a hand whose parent
// is inactive.
int ActiveHands(const CharacterController& rider) {
    return static_cast<int>(
        std::count_if(rider.hands.begin(), rider.hands.end(),
                      [](const Ref<GameObject>& h) { return h && h->activeInHierarchy(); }));
}

// The skeleton is mirrored by the sign of its horizontal scale, so a negative scale means left.
bool FacesLeft(const CharacterController& rider) {
    return rider.skeleton->scaleX < 0;
}

// Positions are compared in the parent's space, as the jump points in `def` and originPos are
// local too.
Vec3 Local(const CharacterController& rider) {
    return rider.transform().localPosition();
}

}  // namespace

TEST(Rider, WhenTheTrainSetsOffItGripsTheGunsHandles) {
    AllyArena a;
    CharacterController& rider = a.Rider();
    const BaseGun& gun = *a.Train().gun;
    // The loop below uses one index for both lists, so a difference in size has to stop the test
    // here.
    ASSERT_EQ(rider.hands.size(), gun.handPoses.size());
    EXPECT_EQ(ActiveHands(rider), 0);
    a.game.SetupAndStartLevel().ChooseAbility();
    // The grip is awaited rather than expected at once, since it comes some time after the level
    // has started.
    ASSERT_TRUE(a.game.RunUntil([&] { return ActiveHands(rider) == 2; }, 10));
    EXPECT_EQ(rider.CurrentAnimName(), rider.def->holdOnAnim);
    for (size_t i = 0; i < rider.hands.size(); ++i) {
        // Both checks are needed: the parent makes the hand follow its handle when the gun turns,
        // and the distance shows that no local offset was left over.
        EXPECT_EQ(rider.hands[i]->transform().parent(), &gun.handPoses[i]->transform());
        EXPECT_LT(
            Vec3::Distance(rider.hands[i]->transform().position(), gun.handPoses[i]->transform().position()),
            1e-4f);
    }
}

TEST(Rider, ItLetsGoOfTheGunAtTheLevelsEnd) {
    struct Case {
        const char* name;
        void (CharacterController::*call)();
        const char* anim;
        bool loops;
    } cases[] = {{"won: idle", &CharacterController::Win, "Idle", true},
                 {"lost: the dead pose", &CharacterController::Lose, "Die", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllyArena a;
        CharacterController& rider = a.Rider();
        // Grips the gun directly, without starting a level. The assertion after it proves that the
        // later count of zero comes from the call under test.
        rider.SetHandPos(a.Train().gun->handPoses);
        ASSERT_EQ(ActiveHands(rider), 2);
        (rider.*c.call)();
        EXPECT_EQ(ActiveHands(rider), 0);
        EXPECT_EQ(rider.CurrentAnimName(), c.anim);
        // The flag tells the two endings apart: the idle pose repeats, while the death must play
        // once and not start again.
        EXPECT_EQ(rider.skeleton->state().current(0)->loop(), c.loops);
    }
}

// Follows one round trip in order: let go and move, land and take, idle, leave, wait, jump, then
// idle in the old place. Each RunUntil stops at the start of a stage, so the checks after it
// describe that moment and can't be moved past the next wait.
TEST(Rider, AtAStationItJumpsDownToWatchAndBackToItsPlace) {
    AllyArena a;
    LogCapture log;
    CharacterController& rider = a.Rider();
    rider.SetHandPos(a.Train().gun->handPoses);
    // Copied before the jump, so that the last check compares with the place the rider started
    // from.
    const Vec3 origin = rider.originPos;
    rider.JumpDownDelayUpgrade(false);
    // No step has run yet, so the hands must be freed and the move animation set within the call
    // itself.
    EXPECT_EQ(ActiveHands(rider), 0);
    EXPECT_EQ(rider.CurrentAnimName(), rider.def->moveAnim);
    ASSERT_TRUE(a.game.RunUntil([&] { return rider.CurrentAnimName() == rider.def->upgradeTakeAnim; }, 3));
    EXPECT_TRUE(FacesLeft(rider));
    EXPECT_LT(Vec3::Distance(Local(rider), rider.def->jumpDownPos), kNear);
    ASSERT_TRUE(a.game.RunUntil([&] { return rider.CurrentAnimName() == rider.def->upgradeIdleAnim; }, 2));

    rider.JumpUpToTrain();
    EXPECT_EQ(rider.CurrentAnimName(), rider.def->upgradeLeaveAnim);
    // Stops 0.05 short of the delay, when the rider must still stand exactly where it landed.
    a.game.RunFor(CharacterController::kJumpUpDelay - 0.05f);
    EXPECT_LT(Vec3::Distance(Local(rider), rider.def->jumpDownPos), 1e-4f) << "it waits before the jump";
    // The log text marks the middle of the jump and is matched as spelled here. At that step the
    // rider should have reached moveToJump, not yet its final place.
    ASSERT_TRUE(a.game.RunUntil([&] { return log.Contains("SetParen"); }, 2));
    EXPECT_LT(Vec3::Distance(Local(rider), rider.def->moveToJump), kNear);
    ASSERT_TRUE(a.game.RunUntil([&] { return rider.CurrentAnimName() == rider.def->idleAnim; }, 3));
    EXPECT_FALSE(FacesLeft(rider));
    EXPECT_LT(Vec3::Distance(Local(rider), origin), 1e-3f);
}

TEST(Rider, TheHomeScreenShowsItBesideTheTrainAtOnce) {
    AllyArena a;
    CharacterController& rider = a.Rider();
    // No game step follows, so the pose, the facing and the position must all be set within this
    // call.
    LevelManager::Instance()->station->ShowStaffImmediate();
    EXPECT_EQ(rider.CurrentAnimName(), rider.def->upgradeIdleAnim);
    EXPECT_TRUE(FacesLeft(rider));
    EXPECT_LT(Vec3::Distance(Local(rider), rider.def->jumpDownPos), 1e-4f);
}

TEST(Characters, EveryWalkerSoundsItsFootsteps) {
    struct Case {
        const char* name;
        std::function<void(AllyArena&)> walk;
    } cases[] = {
        {"the gunner", [](AllyArena& a) { a.Gunner().SetAnim(a.Gunner().def->moveAnim, true); }},
        {"the rider", [](AllyArena& a) { a.Rider().SetAnim(a.Rider().def->moveAnim, true); }},
        {"a crew member",
         [](AllyArena&) {
             // front() needs the station to have at least one crew member. It is activated first
             // so that its animation can run.
             BaseStaff& staff = *LevelManager::Instance()->station->staffs.front();
             staff.gameObject().SetActive(true);
             staff.SetAnim(staff.def->moveAnim, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllyArena a;
        std::vector<SingleSoundFx>& heard = SoundManager::Instance()->played;
        // Drops whatever was played while the arena was set up, so that a footstep found later
        // comes from this walk.
        heard.clear();
        c.walk(a);
        // One second has to be long enough for both feet to sound. Neither their order nor their
        // number is checked.
        a.game.RunFor(1);
        for (SingleSoundFx foot : {SingleSoundFx::FootRight, SingleSoundFx::FootLeft})
            EXPECT_NE(std::find(heard.begin(), heard.end(), foot), heard.end()) << SingleSoundFxName(foot);
    }
}
