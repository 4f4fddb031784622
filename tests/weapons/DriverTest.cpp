// The lobbing ally: its launch arithmetic and a shell sent along its arc onto the marked enemy.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/BaseEnemy.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/World.h"
#include "pooling/BulletActivePooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "train/TrainController.h"
#include "weapons/AllyArena.h"
#include "weapons/BaseBullet.h"
#include "weapons/Driver.h"

using namespace rg;
using rgtest::AllyArena;

namespace {

constexpr float kGravity = -9.81f;

// The height of the arc launched from `from` at `v` where it reaches x = `x`.
float HeightAt(Vec3 from, Vec2 v, float x) {
    // Horizontal speed stays constant, so the distance in x gives the time of flight. It needs a
    // v.x other than 0.
    const float t = (x - from.x) / v.x;
    return from.y + v.y * t + 0.5f * kGravity * t * t;
}

}  // namespace

TEST(Driver, TheLaunchSpeedCarriesTheShellOntoItsTarget) {
    struct Case {
        const char* name;
        Vec3 to;
        bool reachable;
    } cases[] = {
        {"ahead and lower", {6, -1, 0}, true},
        {"ahead and higher", {6, 2, 0}, true},
        {"behind: the same arc, mirrored", {-6, -1, 0}, true},
        {"above the launch line: no speed gets there", {2, 3, 0}, false},
    };
    const Vec3 from{0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 v = Driver::LaunchVelocity(from, c.to, 45, kGravity);
        if (!c.reachable) {
            // A zero vector is the answer for a target out of reach. At 45 degrees the launch line
            // is only 2 high at x = 2 and gravity pulls the arc below it, so a height of 3 cannot
            // be met. Skipping the rest also keeps HeightAt from dividing by zero.
            EXPECT_EQ(v.SqrLength(), 0.0f);
            continue;
        }
        EXPECT_NEAR(std::abs(v.x), std::abs(v.y), 1e-3f) << "launched at 45 degrees";
        EXPECT_EQ(v.x > 0, c.to.x > 0) << "towards the target's side";
        EXPECT_NEAR(HeightAt(from, v, c.to.x), c.to.y, 1e-3f);
    }
}

TEST(Driver, TheMuzzlesTurnGivesTheLaunchAngle) {
    struct Case {
        float z;
        float angle;
    } cases[] = {{315, 45}, {-45, 45}, {30, 330}, {0, 360}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Driver::ThrowAngleOf(c.z), c.angle) << c.z;
}

TEST(Driver, ItMarksAnEnemyAndLobsABazookaShellOntoTheMark) {
    AllyArena a;
    World& w = a.game.world();
    GameObject* o =
        w.Instantiate(*w.assets().FindTemplate(a.game.data().allies.driver.name), &a.Train().transform());
    Driver& d = *o->GetComponent<Driver>();
    ASSERT_EQ(Driver::Instance(), &d);
    d.SetInitData();
    a.game.Step();
    BaseEnemy* enemy = a.LastingEnemy(2, 2);
    ASSERT_TRUE(enemy);
    d.StartShoot();
    a.game.Step();
    ASSERT_TRUE(d.target->activeSelf()) << "the mark shows on the enemy";
    ASSERT_TRUE(a.game.RunUntil([&] { return d.shotCount == 1; }, 2));
    // Mark and muzzle are read on the frame the shot is counted, so they are the two ends of this
    // shell's arc.
    const Vec3 mark = d.target->transform().position();
    const Vec3 from = d.spawnBulletTran->transform().position();
    EXPECT_GT(d.spdVec, 0);
    enemy->gameObject().SetActive(false);  // the shell flies its whole arc

    // Key 1 is the bazooka shell in the allies' bullet pool.
    BulletActivePooling* shells = ObjectPooling::Instance()->impostorBulletPooling->Sub(1);
    ASSERT_TRUE(shells && !shells->pools.empty());
    BaseBullet& shell = *shells->pools.front();
    EXPECT_EQ(shell.damage, d.def->gunInfo.damage);
    // Where the shell crosses the mark's x, it is at the mark's height.
    const bool right = mark.x > from.x;
    // Keeps the last position before the crossing. That can be up to a frame's flight short of the
    // mark, which the 0.35 tolerance at the end has to cover.
    Vec3 last = shell.transform().position();
    ASSERT_TRUE(a.game.RunUntil(
        [&] {
            const Vec3 p = shell.transform().position();
            // The side of the mark decides the comparison, so the check works for a shell flying
            // left as well.
            const bool crossed = right ? p.x >= mark.x : p.x <= mark.x;
            if (!crossed) last = p;
            return crossed;
        },
        5));
    EXPECT_NEAR(last.y, mark.y, 0.35f);
}
