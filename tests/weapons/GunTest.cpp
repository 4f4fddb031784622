/*
 * Drives the player's gun through its firing cycle, the shape of its volleys, its ability
 * modifiers, a change of gun and its aim under the stick. The StartShoot and StopShoot events
 * switch the cycle; each pass starts the shoot animations, and the gun animation's Fire event
 * releases the bullets. Tests that need only a volley call Fire directly. Modifiers act on
 * currentInfo, the working copy, while gunInfo keeps the catalogue record. A released bullet has
 * its position at once but its velocity only after a physics step, so directions are read one step
 * later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "train/TrainController.h"
#include "ui/FloatingJoystick.h"
#include "ui/UiManager.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseGun.h"
#include "weapons/CharacterController.h"
#include "weapons/PlayerCombat.h"

using namespace rg;
using rgtest::PlayerCombat;

namespace {

// The length of one game step, used to turn a number of steps into seconds.
constexpr float kFrame = 1.0f / 60;

std::string GunAnim(BaseGun& gun) {
    // Track 0 may have nothing playing; the empty name then fails a comparison instead of reading
    // through null.
    const TrackEntry* e = gun.skeleton->state().current(0);
    return e ? e->name() : std::string();
}

float Wrap360(float a) {
    // fmod keeps the sign of its input, so -10 stays -10 here and the next line lifts it to 350.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// The angle a bullet flies at, measured from the gun's aim, in (-180, 180].
float FlightAngleFromAim(BaseBullet& b, float aim) {
    return math::WrapAngle(math::AngleOf(b.rb->velocity) - aim);
}

// Takes a copy, so the caller's order is kept. Sorting makes the checks independent of the order
// in which a volley releases its bullets.
std::vector<float> Sorted(std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return v;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance) {
    // Leaves this helper before the loop can read past the shorter list. It ends only the helper:
    // the calling test runs on, marked as failed.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

// Counts the firing cycles the rider acts out: each shoot animation it starts.
struct RiderShots {
    int count = 0;
    // The handler holds this object's address and a reference to the rider, so the counter must
    // not be copied or moved, and must stay alive as long as the rider can start animations.
    explicit RiderShots(CharacterController& rider) {
        rider.skeleton->state().OnStart([this, &rider](TrackEntry& e) {
            if (e.name() == rider.def->shootAnim) ++count;
        });
    }
};

}  // namespace

TEST(Gun, TheFiringCycleRunsFromStartShootUntilStopShoot) {
    PlayerCombat s;
    BaseGun& gun = s.Gun();
    CharacterController& rider = *CharacterController::Instance();
    RiderShots riderShots(rider);
    ASSERT_FLOAT_EQ(gun.currentInfo.shootDuration, 0.45f);

    EventDispatcher::PostEvent(nullptr, EventID::StartShoot);
    // No step has run since the event, so the checks here show that the first pass starts inside
    // the event itself.
    EXPECT_TRUE(gun.isShooting());
    EXPECT_EQ(rider.CurrentAnimName(), rider.def->shootAnim) << "the first pass starts at once";
    EXPECT_EQ(GunAnim(gun), "Shoot");
    s.game.RunFor(0.1f);
    EXPECT_EQ(s.LiveBullets().size(), 1u) << "the shoot animation's Fire event released a bullet";
    // Now at 0.4 s, after the shoot animation and before the second pass at 0.45 s.
    s.game.RunFor(0.3f);
    EXPECT_EQ(GunAnim(gun), "Idle");

    // Ends at 1.0 s, clear of both the third pass and the fourth, which would come at 1.35 s.
    s.game.RunFor(0.6f);  // passes at 0, 0.45 and 0.9 s
    EXPECT_EQ(riderShots.count, 3);
    EventDispatcher::PostEvent(nullptr, EventID::StopShoot);
    EXPECT_FALSE(gun.isShooting());
    // Longer than two passes, so a cycle that was still running would raise the count.
    s.game.RunFor(1);
    EXPECT_EQ(riderShots.count, 3);
}

TEST(Gun, AFireEventAfterStopShootStillReleasesItsVolley) {
    PlayerCombat s;
    EventDispatcher::PostEvent(nullptr, EventID::StartShoot);
    // Stopping ends the cycle but not the shoot animation that StartShoot has already begun, and
    // it is that animation which carries the Fire event.
    EventDispatcher::PostEvent(nullptr, EventID::StopShoot);
    s.game.RunFor(0.1f);
    EXPECT_EQ(s.LiveBullets().size(), 1u);
}

TEST(Gun, DisablingTheGunStopsTheCycleUntilTheNextStartShoot) {
    PlayerCombat s;
    BaseGun& gun = s.Gun();
    // Attached before the event, since the first pass starts at once and would otherwise be
    // missed.
    RiderShots riderShots(*CharacterController::Instance());
    EventDispatcher::PostEvent(nullptr, EventID::StartShoot);
    gun.gameObject().SetActive(false);
    EXPECT_FALSE(gun.isShooting());
    gun.gameObject().SetActive(true);
    // Time enough for two more passes. The count stays at 1 because enabling the gun again does
    // not resume the old cycle.
    s.game.RunFor(1);
    EXPECT_EQ(riderShots.count, 1);
    EventDispatcher::PostEvent(nullptr, EventID::StartShoot);
    EXPECT_TRUE(gun.isShooting()) << "enabling registers the listeners again";
    s.game.Step();
    EXPECT_EQ(riderShots.count, 2);
}

// Side-by-side bullets spread evenly about the spawn point and keep one direction. Diagonal
// bullets share the spawn point and fan out from one step below the aim: three at 15 degrees give
// -15, 0 and 15, while two give -15 and 0, so a pair is not centred on the aim.
TEST(Gun, AVolleyPlacesSideBySideBulletsAndFansOutItsDirections) {
    struct Case {
        const char* name;
        int dou;
        int diagonal;
        float angleOffset;
        std::vector<float> across;  // offsets along the spawn point's up axis
        std::vector<float> angles;  // flight directions from the aim
    } cases[] = {
        {"the default is one bullet at the spawn point", 1, 1, 0, {0}, {0}},
        {"D = 3 at s = 0.2", 3, 1, 0, {-0.2f, 0, 0.2f}, {0, 0, 0}},
        {"G = 3 at 15 degrees", 1, 3, 15, {0, 0, 0}, {-15, 0, 15}},
        {"G = 2 at 15 degrees leaves -15 and 0 only", 1, 2, 15, {0, 0}, {-15, 0}},
    };
    // A tilted aim tells the spawn point's own up axis from the world's; at 0 the two would look
    // the same.
    const float aim = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCombat s;
        BaseGun& gun = s.Gun();
        gun.currentInfo.offsetDoubleshot = 0.2f;
        gun.ChangeDouBulletCount(c.dou);
        gun.ChangeDiagonalBulletCount(c.diagonal, c.angleOffset);
        // The aim has to be set before Fire, since the bullets are placed and directed from the
        // spawn point as it stands then.
        gun.AimPivot()->SetEulerAngles({0, 0, aim});
        const Transform& spawn = gun.spawnBulletTran->transform();

        gun.Fire();
        std::vector<BaseBullet*> bullets = s.LiveBullets();
        ASSERT_EQ(bullets.size(), c.across.size());
        std::vector<float> across;
        for (BaseBullet* b : bullets) {
            Vec3 rel = b->transform().position() - spawn.position();
            Vec3 up = spawn.up();
            // The dot product with the up axis gives the signed distance to the side and leaves
            // out any distance along the aim.
            across.push_back(rel.x * up.x + rel.y * up.y);
        }
        ExpectNear(Sorted(across), c.across, 1e-4f);
        s.game.Step();  // a physics step gives them their velocity
        std::vector<float> angles;
        for (BaseBullet* b : bullets) {
            EXPECT_NEAR(b->rb->velocity.Length(), b->speedMove(), 1e-3f);
            angles.push_back(FlightAngleFromAim(*b, aim));
        }
        ExpectNear(Sorted(angles), c.angles, 1e-3f);
    }
}

TEST(Gun, AMultiShotSendsTheSecondVolleyAfterTheDelay) {
    PlayerCombat s;
    BaseGun& gun = s.Gun();
    ASSERT_FLOAT_EQ(gun.currentInfo.delayMultishot, 0.1f);
    gun.ChangeMultiShootCount(2);
    const Vec3 spawn = gun.spawnBulletTran->transform().position();
    gun.Fire();
    // The first volley leaves inside Fire; only the second one waits for the delay.
    EXPECT_EQ(s.LiveBullets().size(), 1u);
    int frames = 0;
    // The limit of 30 frames makes a missing second volley fail the checks below instead of
    // looping forever.
    while (s.LiveBullets().size() < 2 && frames < 30) {
        s.game.Step();
        ++frames;
    }
    // The delay can only run out on a step, so the count may be off by one frame; 0.1 s is six
    // frames.
    EXPECT_NEAR(frames * kFrame, 0.1f, kFrame + 1e-4f);
    ASSERT_EQ(s.LiveBullets().size(), 2u);
    EXPECT_LT(Vec3::Distance(s.LiveBullets()[1]->transform().position(), spawn), 1e-4f)
        << "the same volley again from the spawn point";
}

// The share is rounded first and then added: 2.5 goes to 2, 3.5 to 4 and 7.5 to 8. The last case
// tells this from rounding the total, since 22.5 would go to the even 22 and not to 23.
TEST(Gun, DamageBoostsRoundHalvesToEvenAndLogTheirPercent) {
    struct Case {
        int damage;
        float percent;
        int boosted;
        const char* log;
    } cases[] = {
        {10, 0.25f, 12, "ChangeBaseDamagePercent(25%) to 12"},
        {14, 0.25f, 18, "ChangeBaseDamagePercent(25%) to 18"},
        {15, 0.5f, 23, "ChangeBaseDamagePercent(50%) to 23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        PlayerCombat s;
        BaseGun& gun = s.Gun();
        gun.currentInfo.damage = c.damage;
        LogCapture log;
        gun.ChangeBaseDamagePercent(c.percent);
        EXPECT_EQ(gun.currentInfo.damage, c.boosted);
        EXPECT_TRUE(log.Contains(c.log));
        gun.Fire();
        ASSERT_EQ(s.LiveBullets().size(), 1u);
        EXPECT_EQ(s.LiveBullets()[0]->damage, c.boosted) << "a bullet takes the damage at its release";
    }
}

TEST(Gun, CadenceAndCriticalModifiersActOnTheWorkingCopy) {
    PlayerCombat s;
    BaseGun& gun = s.Gun();
    gun.currentInfo.shootDuration = 1;
    LogCapture log;
    gun.ChangeShootDurationPercent(0.1f);
    // The second boost works on the already shortened time: 1 to 0.9, then 0.9 to 0.81 and not
    // 0.8.
    gun.ChangeShootDurationPercent(0.1f);
    EXPECT_NEAR(gun.currentInfo.shootDuration, 0.81f, 1e-6f);
    EXPECT_TRUE(log.Contains("ChangeShootDurationPercent(10%) to 0.9"));

    gun.ChangeCritPercent(0.5f);
    // The boost scales the chance by 1.5 and does not add 50 points to it, which is also why a
    // chance of 0 stays 0.
    EXPECT_FLOAT_EQ(gun.currentInfo.critPercent, gun.gunInfo.critPercent * 1.5f);
    gun.currentInfo.critPercent = 0;
    gun.ChangeCritPercent(0.5f);
    EXPECT_EQ(gun.currentInfo.critPercent, 0) << "a gun without critical hits stays without";
    EXPECT_FLOAT_EQ(gun.gunInfo.shootDuration, 0.45f) << "the catalogue record is untouched";
}

TEST(Gun, AGunChangeCarriesTheLevelsBoostsAndTheVolleyShape) {
    PlayerCombat s;
    BaseGun& gun = s.Gun();
    const GunInfo& cannon = s.game.data().guns.guns[static_cast<size_t>(GunType::Cannon)];
    ASSERT_EQ(gun.gunInfo.damage, 10);
    gun.ChangeBaseDamagePercent(0.5f);     // 15
    gun.ChangeShootDurationPercent(0.2f);  // 0.45 s to 0.36 s
    // The side-by-side count is not part of the gun's catalogue record, yet it has to survive the
    // change as well.
    gun.ChangeDouBulletCount(3);

    GameManager::Instance()->AssignNewGun(static_cast<int>(GunType::Cannon));
    EXPECT_EQ(gun.currentInfo.type, GunType::Cannon);
    // The boost is carried as a factor, 15 / 10 = 1.5, applied to the new gun's own damage.
    EXPECT_EQ(gun.currentInfo.damage, math::RoundedProduct(cannon.damage, 1.5f));
    // The cadence keeps its boost the same way: 80 % of the new gun's own duration.
    EXPECT_NEAR(gun.currentInfo.shootDuration, cannon.shootDuration * 0.8f, 1e-5f);
    // Nothing boosted the critical chance here, so the new gun's own value comes through
    // unchanged.
    EXPECT_FLOAT_EQ(gun.currentInfo.critPercent, cannon.critPercent);
    EXPECT_EQ(gun.doubleShootCount, 3);
    EXPECT_EQ(gun.skeleton->skeletonDataName(), cannon.dataAsset);

    EventDispatcher::PostEvent(nullptr, EventID::StartShoot);
    s.game.RunFor(0.3f);
    // Asks for the new gun's kind only, so three shells mean one volley of the carried shape.
    std::vector<BaseBullet*> shells = s.LiveBullets(GunType::Cannon);
    ASSERT_EQ(shells.size(), 3u) << "the new skeleton's Fire event releases the new gun's bullets";
    EXPECT_EQ(shells[0]->damage, gun.currentInfo.damage);

    // A new level starts from the catalogue again.
    gun.InitInfo(cannon, false);
    EXPECT_EQ(gun.currentInfo.damage, cannon.damage);
    EXPECT_FLOAT_EQ(gun.currentInfo.shootDuration, cannon.shootDuration);
    EXPECT_EQ(gun.doubleShootCount, 1);
}

TEST(Gun, AGunChangeCarriesTheDamageBoostAsARatio) {
    // AttackBoost took a gun of base 10 to 15; the new gun of base 20 gets 30.
    PlayerCombat s;
    BaseGun& gun = s.Gun();
    gun.currentInfo.damage = 15;
    // A copy of the record, so that setting its damage does not alter the shared catalogue.
    GunInfo next = s.game.data().guns.guns[static_cast<size_t>(GunType::Cannon)];
    next.damage = 20;
    gun.InitInfo(next, true);
    // The factor 15 / 10 gives 20 x 1.5 = 30; carrying the difference of 5 would give only 25.
    EXPECT_EQ(gun.currentInfo.damage, 30);
}

TEST(Gun, TheGunTurnsTowardsTheFingerWithinItsLimits) {
    struct Case {
        const char* name;
        float finger;  // direction from the gun to the finger, degrees
        // Expected aim in 0 to 360, so -40 is written as 320. The allowed arc runs from 265 up
        // through 0 to 95. A finger outside it takes the nearer limit: 135 is 40 from 95, and 200
        // is 65 from 265 but 105 from 95.
        float aim;
        float speed;  // 0: the authored turn rate
    } cases[] = {
        {"up and ahead", 30, 30, 0},
        {"down and ahead", -40, 320, 0},
        {"above and behind: the upper limit", 135, 95, 0},
        {"below and behind: the lower limit", 225, 265, 0},
        {"a turn done in one frame does not slip into the forbidden arc", 200, 265, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCombat s;
        // The stick belongs to the in-game screen, so that screen has to be open before a press
        // can steer the gun.
        UiManager::Instance()->ChangeHomeToInGame();
        s.game.Step();
        BaseGun& gun = s.Gun();
        ASSERT_FLOAT_EQ(gun.maxAngle, 95) << "the authored 90 widened by the stick's 5";
        ASSERT_FLOAT_EQ(gun.minAngle, 265);
        if (c.speed > 0) gun.speed = c.speed;
        const float r = c.finger * math::kDeg2Rad;
        // The finger is put 2.5 units from the gun along the case's direction.
        s.PressAt(s.GunPosition() + Vec3{2.5f * std::cos(r), 2.5f * std::sin(r), 0});
        if (c.speed > 0) {
            // Checked before any further time runs, because with a turn this fast a wrong angle
            // could show for one frame and be corrected in the next.
            EXPECT_NEAR(s.AimAngle(), c.aim, 0.5f) << "not even for the frame of the press";
        }
        s.game.RunFor(1);
        EXPECT_NEAR(s.AimAngle(), c.aim, 0.5f);
        EXPECT_LT(Vec3::Distance(gun.ikControl->transform().position(), gun.ikMove->transform().position()),
                  1e-4f);

        s.Release();
        s.game.RunFor(0.5f);
        EXPECT_NEAR(s.AimAngle(), c.aim, 0.5f) << "with the stick released the gun keeps its angle";
    }
}

TEST(Gun, AStationResetTurnsTheAimBackInHalfASecond) {
    PlayerCombat s;
    BaseGun& gun = s.Gun();
    gun.AimPivot()->SetEulerAngles({0, 0, 40});
    gun.ResetAngleShoot();
    s.game.RunFor(0.25f);
    // Halfway through, the aim must still be off zero, so a reset that jumps there at once fails.
    EXPECT_GT(Wrap360(s.AimAngle()), 1);
    // Brings the total to 0.55 s, just past the half second of the turn.
    s.game.RunFor(0.3f);
    EXPECT_NEAR(s.AimAngle(), 0, 1e-3f);
    EXPECT_LT(Vec3::Distance(gun.ikControl->transform().position(), gun.resetPos->transform().position()),
              1e-3f);
}

TEST(Gun, TheStickShowsOnTheGunsSideOfTheFingerAndGoesBackOnRelease) {
    PlayerCombat s;
    UiManager::Instance()->ChangeHomeToInGame();
    s.game.Step();
    FloatingJoystick& stick = *UiManager::Instance()->joystick;
    RectTransform& bg = *stick.background;
    EXPECT_FALSE(bg.gameObject().activeSelf());
    // Read before the press, to compare with the place the stick returns to on release.
    const Vec2 origin = bg.anchoredPosition();

    const Vec3 touch = s.GunPosition() + Vec3{4, 1, 0};
    s.PressAt(touch);
    EXPECT_TRUE(bg.gameObject().activeSelf());
    // The centre sits 300 px towards the gun, shortened by the camera's depth in the direction's length.
    const Vec3 cameraPlane{touch.x, touch.y, Camera::Main(s.game.world())->transform().position().z};
    // The depth between gun and camera counts in the length, so x and y together come out shorter
    // than 1. If that depth were 10, the 4 by 1 offset would move the centre about 114 px instead
    // of 300.
    const Vec3 n = (s.GunPosition() - cameraPlane).Normalized();
    const Vec2 expected = s.ScreenOf(touch) + Vec2{n.x, n.y} * 300;
    EXPECT_NEAR(bg.screenPosition().x, expected.x, 0.5f);
    EXPECT_NEAR(bg.screenPosition().y, expected.y, 0.5f);
    EXPECT_TRUE(stick.HasInput());
    // The finger is to the right of the gun and the centre lies between them, so the horizontal
    // input is positive.
    EXPECT_GT(stick.Horizontal(), 0) << "the input points from the gun's side to the finger";

    s.Release();
    EXPECT_FALSE(bg.gameObject().activeSelf());
    EXPECT_FALSE(stick.HasInput());
    EXPECT_NEAR(bg.anchoredPosition().x, origin.x, 1e-3f);
    EXPECT_NEAR(bg.anchoredPosition().y, origin.y, 1e-3f);
}
