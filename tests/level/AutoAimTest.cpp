#include <gtest/gtest.h>

#include <cmath>

#include "enemies/EnemyArena.h"
#include "platform/math/MathUtil.h"
#include "weapons/BaseGun.h"

using namespace rg;
using rgtest::EnemyArena;

// The developer's switch: the gun follows the first enemy on the field by itself, until switched off.
TEST(AutoAim, TheSwitchMakesTheGunFollowTheFirstEnemyOnTheField) {
    EnemyArena arena;
    LevelManager& level = *LevelManager::Instance();
    BaseGun& gun = *TrainController::Instance()->gun;
    level.SetAutoShootEnemy();
    EXPECT_TRUE(level.isAutoControlGun);
    EXPECT_TRUE(gun.isAutoControlGun);

    BaseEnemy* bat = arena.Spawn(EnemyName::BatCreep, 8);
    for (int i = 0; i < 30; ++i) {
        arena.game().Step();
        ASSERT_EQ(level.curEnemy.get(), bat);
        const Vec3 d = bat->transform().position() - gun.AimPivot()->position();
        const float want = std::atan2(d.y, d.x) * math::kRad2Deg + gun.offsetZ;
        const float got = gun.AimPivot()->eulerAngles().z;
        // The pivot follows in the frame, but the bat moves on in the tweens after it: allow a frame's turn.
        EXPECT_NEAR(std::remainder(got - want, 360.0f), 0, 2) << "frame " << i;
    }
    // Once it dies the aim moves on to the next enemy.
    BaseEnemy* walker = arena.Spawn(EnemyName::SpiderCreep1, 2);
    bat->TakeDamage(bat->currentHp, false);
    arena.game().Step();
    EXPECT_EQ(level.curEnemy.get(), walker);

    level.SetAutoShootEnemy();
    EXPECT_FALSE(level.isAutoControlGun);
    EXPECT_FALSE(gun.isAutoControlGun);
}
