// The ally base on the yellow gunner: getting ready on the train, the firing loop with its reloads, the
// shots, the fall after a boss hit, the dead pose and the cheer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/EventDispatcher.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "pooling/BulletActivePooling.h"
#include "pooling/EffectActivePooling.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "train/TrainController.h"
#include "weapons/AllyArena.h"
#include "weapons/BaseBullet.h"
#include "weapons/Gunner.h"

using namespace rg;
using rgtest::AllyArena;
using rgtest::Gaps;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kInterval = 0.3f;
// Two frames are about 0.033 s, well below the 0.3 s interval, so a gap of one interval can't be
// mistaken for a reload.
constexpr float kTolerance = 2 * kFrame;  // waits end on frame boundaries

// The gunner with its own magazine and cadence, refilled as a level start would.
struct Magazine {
    // A copy, so the shipped definition stays as loaded. SetDef is given its address, so the
    // Magazine must be kept in a named variable for as long as the gunner fires.
    GunnerDef def;
    Magazine(Gunner& g, int bulletCount) : def(*g.gunnerDef) {
        def.bulletCount = bulletCount;
        def.gunInfo.shootDuration = kInterval;
        g.SetDef(&def);
        // Must follow SetDef: this call fills bulletRemaining from the bulletCount of the
        // definition in use.
        g.SetInitData();
    }
};

float ReloadLength(AllyArena& a) {
    return a.Gunner().skeleton->skeleton()->FindAnimation(a.Gunner().def->reloadAnim)->duration;
}

// Collects the active bullets of one gun type from its sub-pool; empty when that gun has no
// sub-pool yet. Bullets at rest stay in the pool inactive, hence the check on the hierarchy.
std::vector<BaseBullet*> LiveAllyBullets(ImpostorGunType gun) {
    std::vector<BaseBullet*> out;
    BulletActivePooling* sub = ObjectPooling::Instance()->impostorBulletPooling->Sub(static_cast<int>(gun));
    if (!sub) return out;
    for (const Ref<BaseBullet>& b : sub->pools)
        if (b && b->gameObject().activeInHierarchy()) out.push_back(b.get());
    return out;
}

}  // namespace

TEST(AllyShooting, SetInitDataGetsTheGunnerReadyAtItsStandPoint) {
    AllyArena a;
    LogCapture log;
    Gunner& g = a.Gunner();
    // Emptied first, so that the full magazine checked below can only come from SetInitData.
    g.bulletRemaining = 0;
    g.SetInitData();
    EXPECT_TRUE(log.Contains("Gunner set init data"));
    EXPECT_TRUE(g.isReadyShoot);
    EXPECT_EQ(g.currentDamage, g.def->gunInfo.damage);
    EXPECT_EQ(g.bulletRemaining, g.def->bulletCount);
    EXPECT_EQ(g.currentPosIndex, g.def->startPosIndex);
    EXPECT_EQ(a.GunnerAnim(), "Idle");
    // The definition counts stand points from one and StandPoint from zero: a startPosIndex of 2
    // is StandPoint(1).
    const Vec3 stand = a.StandPoint(g.def->startPosIndex - 1);
    EXPECT_NEAR(g.transform().position().x, stand.x, 1e-4f);
    EXPECT_NEAR(g.transform().position().y, stand.y, 1e-4f);
    const Vec3 rest = g.ikControl->transform().position() - g.transform().position();
    EXPECT_NEAR(rest.x, g.def->restAim.x, 1e-4f);
    EXPECT_NEAR(rest.y, g.def->restAim.y, 1e-4f);
    // The idle pose applies even in a pause, then the figure follows the game's time again.
    EXPECT_TRUE(g.skeleton->unscaledTime);
    a.game.RunFor(0.25f);
    EXPECT_FALSE(g.skeleton->unscaledTime);
}

// Checks the cadence purely from the times between shots. Most gaps are one interval; the gap
// after the last shot of a magazine is the reload animation's length plus one interval.
TEST(AllyShooting, TheMagazineEmptiesAfterBulletCountShotsThenReloads) {
    struct Case {
        const char* name;
        int bulletCount;
        float seconds;
    } cases[] = {
        {"bulletCount 5: five shots, the reload length plus one interval, five more", 5, 6},
        {"bulletCount 3", 3, 5},
        {"bulletCount 1: every shot reloads", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllyArena a;
        LogCapture log;
        Magazine magazine(a.Gunner(), c.bulletCount);
        ASSERT_TRUE(a.LastingEnemy());
        a.Gunner().StartShoot();
        const std::vector<float> gaps = Gaps(a.ShotTimes(c.seconds));
        ASSERT_GE(gaps.size(), 3u);
        const float reload = ReloadLength(a) + kInterval;
        for (size_t k = 0; k < gaps.size(); ++k) {
            // Gap k lies between shots k + 1 and k + 2. With five bullets, k = 4 is the first gap
            // after an emptied magazine, then k = 9; with one bullet every gap is a reload.
            const bool emptied = (k + 1) % static_cast<size_t>(c.bulletCount) == 0;
            EXPECT_NEAR(gaps[k], emptied ? reload : kInterval, kTolerance) << "gap after shot " << k + 1;
        }
        EXPECT_GE(log.Count("REloading"), 1);
    }
}

TEST(AllyShooting, TheLastShotOfTheMagazineIsFollowedByTheReloadAnimationAndSound) {
    AllyArena a;
    Magazine magazine(a.Gunner(), 2);
    a.LastingEnemy();
    // Read before firing, so that only a reload sound caused by this magazine is counted.
    const int before = a.Plays(a.Gunner().def->reloadSound.clip);
    a.Gunner().StartShoot();
    // The first shot goes off almost at once and the second 0.3 s later, so 0.4 s covers both and
    // no third.
    a.game.RunFor(kInterval + 0.1f);  // the second shot, the last of the magazine, has gone
    ASSERT_EQ(a.Gunner().shotCount, 2);
    EXPECT_EQ(a.Gunner().bulletRemaining, 0);
    ASSERT_TRUE(a.game.RunUntil([&] { return a.GunnerAnim() == "Reload"; }, 1));
    EXPECT_EQ(a.Plays(a.Gunner().def->reloadSound.clip), before + 1);
    ASSERT_TRUE(a.game.RunUntil([&] { return a.GunnerAnim() == "Idle"; }, 2));
    ASSERT_TRUE(a.game.RunUntil([&] { return a.Gunner().bulletRemaining == 2; }, 1));
}

TEST(AllyShooting, StoppingAndRestartingMidMagazineKeepsTheShotsLeft) {
    AllyArena a;
    Magazine magazine(a.Gunner(), 5);
    a.LastingEnemy();
    Gunner& g = a.Gunner();
    g.StartShoot();
    ASSERT_TRUE(a.game.RunUntil([&] { return g.shotCount == 2; }, 2));
    g.StopShoot();
    EXPECT_FALSE(g.isCanShoot);
    EXPECT_EQ(g.bulletRemaining, 3);
    a.game.RunFor(2);
    EXPECT_EQ(g.shotCount, 2) << "nothing fires while the gun does not";
    EXPECT_EQ(g.bulletRemaining, 3);

    g.StartShoot();
    // Only shots after the restart are timed. Five shots are needed for the four gaps: three left
    // in the magazine, then two from the refilled one.
    const std::vector<float> gaps = Gaps(a.ShotTimes(2.5f));
    ASSERT_GE(gaps.size(), 4u);
    // The three shots left come at the interval; the reload follows the third.
    EXPECT_NEAR(gaps[0], kInterval, kTolerance);
    EXPECT_NEAR(gaps[1], kInterval, kTolerance);
    EXPECT_NEAR(gaps[2], ReloadLength(a) + kInterval, kTolerance);
}

// Stopping in the reload wait leaves the magazine at 0, as the refill belongs to the loop that was
// stopped. The next loop has to notice this by itself and not count on into negative numbers.
TEST(AllyShooting, ALoopStoppedDuringItsReloadRefillsOnTheNextShot) {
    AllyArena a;
    Magazine magazine(a.Gunner(), 3);
    a.LastingEnemy();
    Gunner& g = a.Gunner();
    g.StartShoot();
    ASSERT_TRUE(a.game.RunUntil([&] { return g.shotCount == 3; }, 3));
    // A few frames let the loop enter its reload wait, which lasts much longer than that.
    a.game.Step(3);
    g.StopShoot();  // in the middle of the reload wait
    EXPECT_EQ(g.bulletRemaining, 0);
    g.StartShoot();
    const std::vector<float> gaps = Gaps(a.ShotTimes(3));
    ASSERT_GE(gaps.size(), 2u);
    // The restarted loop fires one shot and then waits out the reload, so the long gap comes first
    // and the normal interval second.
    EXPECT_NEAR(gaps[0], ReloadLength(a) + kInterval, kTolerance) << "the empty magazine reloads at once";
    EXPECT_NEAR(gaps[1], kInterval, kTolerance);
    EXPECT_GE(g.bulletRemaining, 0);
}

TEST(AllyShooting, OrdersBeforeTheGunnerIsReadyAreIgnored) {
    // A gunner not yet received isn't ready, so StartShoot must leave isCanShoot false even with
    // an enemy in place.
    AllyArena a({.received = false});
    Gunner& g = a.Gunner();
    ASSERT_FALSE(g.isReadyShoot);
    a.LastingEnemy();
    g.StartShoot();
    EXPECT_FALSE(g.isCanShoot);
    a.game.RunFor(1);
    EXPECT_EQ(g.shotCount, 0);
}

// isCanShoot says that the gunner has been told to fire, not that it has something to hit. It
// stays true through the wait, so a late enemy is shot at without a second StartShoot.
TEST(AllyShooting, WithoutATargetTheLoopWaitsAndFiresOnceOneComes) {
    AllyArena a;
    Gunner& g = a.Gunner();
    g.StartShoot();
    a.game.RunFor(1);
    EXPECT_EQ(g.shotCount, 0);
    EXPECT_TRUE(g.isCanShoot);
    a.LastingEnemy();
    ASSERT_TRUE(a.game.RunUntil([&] { return g.shotCount > 0; }, 0.5f));
}

TEST(AllyShooting, AShotFliesFromTheMuzzleAtTheTargetAndHurtsIt) {
    AllyArena a;
    Gunner& g = a.Gunner();
    BaseEnemy* enemy = a.LastingEnemy(3, 7);
    ASSERT_TRUE(enemy);
    // Taken before firing, since the hit is recognised by the health dropping below this value.
    const int hp = enemy->currentHp;
    g.StartShoot();
    // Checked as the game steps, so the bullet is caught when it has just appeared; the distance
    // to the muzzle below relies on that.
    ASSERT_TRUE(a.game.RunUntil([&] { return !LiveAllyBullets(ImpostorGunType::AK1).empty(); }, 1));
    BaseBullet* b = LiveAllyBullets(ImpostorGunType::AK1).front();
    EXPECT_EQ(b->damage, g.def->gunInfo.damage);
    EXPECT_FLOAT_EQ(b->critPercent, g.def->gunInfo.critPercent);
    EXPECT_FLOAT_EQ(b->damageCritPercent, g.def->gunInfo.damageCritPercent);
    EXPECT_LT(Vec3::Distance(b->transform().position(), g.spawnBulletTran->transform().position()), 0.5f);
    EXPECT_TRUE(ObjectPooling::Instance()->impostorMuzzlePooling->Sub(0)->activeCount() > 0);
    // It heads for the enemy and hits it, with the gunner's impact.
    ASSERT_TRUE(a.game.RunUntil([&] { return enemy->currentHp < hp; }, 3));
    EXPECT_GT(ObjectPooling::Instance()->impostorImpactPooling->Sub(0)->activeCount(), 0u);
}

TEST(AllyShooting, KillsOfTheGunnersShotsAreCounted) {
    AllyArena a;
    Gunner& g = a.Gunner();
    EnemyPooling* pool = EnemyPooling::Instance();
    // Shown directly instead of through LastingEnemy: the last argument is 1 rather than 1000, so
    // the enemy dies quickly.
    pool->Show(Enemy(3, 1, 0, 1), EnemySpawner::Instance()->SpawnPosition(7), 7);
    BaseEnemy* enemy = pool->enemies.back().get();
    g.StartShoot();
    // A killed enemy is switched off and not destroyed at once, so its pointer can still be asked
    // here.
    ASSERT_TRUE(a.game.RunUntil([&] { return !enemy->gameObject().activeSelf(); }, 5));
    EXPECT_EQ(g.killCount, 1);
    EXPECT_GE(g.shotCount, 1);
}

// Each case puts the gunner in a state, applies a boss hit, and checks which fall plays and what
// follows it. The egg form falls with its own animation and returns to what it was doing; the gun
// form shoots again only if the fight is still on when the fall ends.
TEST(AllyShooting, ABossHitMakesTheGunnerFall) {
    enum class After { Shoots, StaysStopped, GoesBack };
    struct Case {
        const char* name;
        std::function<void(AllyArena&)> before;
        bool gunStopsDuringTheFall;
        const char* fall;
        After after;
        const char* backTo;  // the animation it goes back to
    } cases[] = {
        {"ready, the train's gun still firing: it falls and shoots again",
         [](AllyArena& a) {
             a.LastingEnemy();
             // Posted as an event rather than called on the gunner, so that everything listening
             // for the start of the fight takes part, as in play.
             EventDispatcher::PostEvent(nullptr, EventID::StartShoot);
             a.game.RunFor(0.5f);
         },
         false, "Fall", After::Shoots, nullptr},
        {"ready, the fight stopping during the fall: it stays stopped, no loop left running",
         [](AllyArena& a) {
             a.LastingEnemy();
             EventDispatcher::PostEvent(nullptr, EventID::StartShoot);
             a.game.RunFor(0.5f);
         },
         true, "Fall", After::StaysStopped, nullptr},
        {"not yet ready, walking with the egg: back to the walk",
         [](AllyArena& a) {
             // The arena's gunner starts out ready, so the flag is cleared by hand to get the
             // walking state.
             a.Gunner().isReadyShoot = false;
             a.Gunner().SetAnim(a.Gunner().def->moveWithEggAnim, true);
         },
         true, "Fall_Egg", After::GoesBack, "Move_Egg"},
        {"surprised by a boss: back to the surprise",
         [](AllyArena& a) {
             a.Gunner().SetAnim(a.Gunner().def->surpriseEggAnim, false);
             a.game.Step();
         },
         true, "Fall_Egg", After::GoesBack, "Surprise_Egg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllyArena a;
        Gunner& g = a.Gunner();
        c.before(a);
        TrainController& train = a.Train();
        // Only 1 damage, so the train survives; the last argument marks the hit as a boss's.
        train.TakeDamage(1, train.transform().position(), false, true);  // a boss's hit
        EXPECT_EQ(a.GunnerAnim(), c.fall);
        EXPECT_FALSE(g.waitForShootingIE) << "the fall stops the firing loop";
        const int shots = g.shotCount;
        // Sent while the gunner is still down, so the end of the fall has to go by the state at
        // that moment, not the one before the hit.
        if (c.gunStopsDuringTheFall) EventDispatcher::PostEvent(nullptr, EventID::StopShoot);
        const float fall = g.skeleton->skeleton()->FindAnimation(c.fall)->duration;
        a.game.RunFor(fall + 0.1f);
        switch (c.after) {
            case After::GoesBack:
                EXPECT_EQ(a.GunnerAnim(), c.backTo);
                // Holds for the surprise too, although that was started without looping: the
                // return plays it as a loop.
                EXPECT_TRUE(g.skeleton->state().current(0)->loop());
                EXPECT_FALSE(g.isCanShoot);
                break;
            case After::Shoots:
                EXPECT_TRUE(g.isCanShoot);
                a.game.RunFor(1);
                EXPECT_GT(g.shotCount, shots);
                break;
            case After::StaysStopped:
                EXPECT_FALSE(g.isCanShoot);
                EXPECT_FALSE(g.waitForShootingIE);
                a.game.RunFor(1);
                // A loop still running would fire during this second, as the enemy is still there
                // as a target.
                EXPECT_EQ(g.shotCount, shots);
                break;
        }
    }
}

TEST(AllyShooting, OnlyTheEggFormCheersAtTheFinalStation) {
    struct Case {
        const char* name;
        const char* before;
        std::vector<std::string> after;
    } cases[] = {
        {"with the egg: one of the two cheers, looping", "Scare_Egg", {"Win1_Egg", "Win2_Egg"}},
        {"with the gun: it keeps its animation", "Idle", {"Idle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllyArena a;
        a.Gunner().SetAnim(c.before, true);
        LevelManager::Instance()->ImpostorWin();
        const std::string now = a.GunnerAnim();
        // Either cheer may be picked, so the result is looked up in a list; the gun form's list
        // holds just the animation it already had.
        EXPECT_NE(std::find(c.after.begin(), c.after.end(), now), c.after.end()) << now;
        EXPECT_TRUE(a.Gunner().skeleton->state().current(0)->loop());
    }
}

TEST(AllyShooting, TheTrainsDestructionLaysTheGunnerDownUntilTheNextLevelStart) {
    AllyArena a;
    Gunner& g = a.Gunner();
    TrainController& train = a.Train();
    // Damage equal to all the health left destroys the train in one hit.
    train.TakeDamage(train.currentHp, false);
    EXPECT_EQ(a.GunnerAnim(), "Death");
    a.game.RunFor(0.6f);
    // The body ends 0.6 units below the first stand point, whichever point the gunner stood on
    // before.
    const Vec3 down = a.StandPoint(0) - Vec3{0, 0.6f, 0};
    EXPECT_NEAR(g.transform().position().x, down.x, 1e-3f);
    EXPECT_NEAR(g.transform().position().y, down.y, 1e-3f);

    // The train's reset brings it back; a dying move still under way would not carry it off again.
    g.Death();
    a.game.RunFor(0.1f);
    LevelManager::Instance()->ImpostorInitData();
    const Vec3 stand = g.transform().position();
    a.game.RunFor(0.6f);
    EXPECT_EQ(a.GunnerAnim(), "Idle");
    EXPECT_NEAR(Vec3::Distance(g.transform().position(), stand), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(stand, a.StandPoint(g.def->startPosIndex - 1)), 0, 1e-4f);
}
