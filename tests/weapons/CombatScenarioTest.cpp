/*
 * Plays one turn from start to finish: the level is built from a single CSV line, the turn's start
 * sets the gun firing, and its bullets have to clear the enemies. The waits follow the order of
 * the turn, each relying on the state the one before it reached, while the test itself does
 * nothing but aim.
 */
#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "weapons/BaseGun.h"

using namespace rg;
using rgtest::CsvHeader;
using rgtest::CsvLine;
using rgtest::TestGame;

TEST(CombatScenario, TheGunFiresThroughATurnAndItsBulletsKillTheEnemies) {
    TestGame::Options o;
    o.levelCsv = CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,2,1,1", "60");
    TestGame game(o);
    game.SetupAndStartLevel().ChooseAbility();
    BaseGun& gun = *TrainController::Instance()->gun;
    EnemyPooling& enemies = *EnemyPooling::Instance();
    LevelManager& level = *LevelManager::Instance();

    ASSERT_TRUE(game.RunUntil([&] { return gun.isShooting(); }, 20)) << "the turn's start starts the gun";
    ASSERT_TRUE(game.RunUntil([&] { return level.enemies.empty() && enemies.totalEnemy == 2; }, 10));
    // The wait above saw two enemies, so the list has a front entry to read.
    const int hp = enemies.enemies.front()->maxHp;
    bool hurt = false;
    // The player keeps the gun on the first enemy (what the developer auto-aim does for it).
    const bool cleared = game.RunUntil(
        [&] {
            // Picked anew on each check, so the gun moves on to the next enemy once the first is
            // dead.
            BaseEnemy* target = enemies.FindOneEnemyPossible();
            gun.AutoRotateByEnemy(target);
            for (const Ref<BaseEnemy>& e : enemies.enemies)
                hurt = hurt || (e && e->currentHp < hp);
            return enemies.totalEnemy == 0;
        },
        30);
    EXPECT_TRUE(hurt);
    ASSERT_TRUE(cleared) << "the gun's bullets killed the turn";
    EXPECT_TRUE(game.RunUntil([&] { return !gun.isShooting(); }, 3)) << "the turn's end stops the gun";
    EXPECT_GT(TrainController::Instance()->currentHp, 0);
}
