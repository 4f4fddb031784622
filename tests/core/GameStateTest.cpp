/*
 * Checks how collected experience raises the train's level, how an application pause combines with
 * a paused game, and how train, gun and wallet values carry over from one game run to the next.
 * Each test builds its own TestGame and then reaches the managers through their instance access,
 * so the TestGame has to exist before Game() is called. The last test runs two games in turn over
 * one SQLite file.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "platform/store/SqliteStore.h"
#include "support/TestGame.h"
#include "train/TrainController.h"

using namespace rg;
using rgtest::TestGame;

namespace {
GameManager& Game() {
    return *GameManager::Instance();
}
}  // namespace

TEST(GameState, ExperienceCrossesOneThresholdPerSeed) {
    // One IncreaseExp call crosses at most one threshold: a seed of 35 passes both 10 and 30 yet
    // gives level 2, and the next 0.5 gives level 3. Fifteen thresholds make 16 the top level, so
    // the last two of the seventeen 1200 seeds raise nothing.
    struct Case {
        const char* name;
        std::vector<float> seeds;
        int level;
        int pendingOffers;
    } cases[] = {
        {"9 keeps level 1", {9}, 1, 0},
        {"reaching 10 gives level 2 and one offer", {9, 1}, 2, 1},
        {"30 later gives level 3", {10, 20}, 3, 2},
        {"one seed of 35 gives level 2 only", {35}, 2, 1},
        {"the next seed, however small, gives level 3", {35, 0.5f}, 3, 2},
        {"past the last threshold the level stays at the top",
         {1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200,
          1200},
         16,
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game({});
        // Thresholds of the test's own, so that the campaign's tuning leaves it alone.
        game.data().trainExp.expInput = "10,30,60,100,150,210,280,360,450,550,660,780,910,1050,1200";
        // The new text takes effect only once it is parsed into the threshold list.
        ASSERT_TRUE(game.data().trainExp.UpdateExp());
        Game().ResetState();
        Game().levelTrainIncreased = 0;
        for (float exp : c.seeds)
            Game().IncreaseExp(exp);
        EXPECT_EQ(Game().currentTrainLevel, c.level);
        EXPECT_EQ(Game().levelTrainIncreased, c.pendingOffers);
    }
}

// Resuming must restore the scale from before the application pause, not simply set 1, or a paused
// game would start moving behind its pause screen.
TEST(GameState, TheAppGoingToTheBackgroundKeepsAPauseScreensTimeScale) {
    TestGame game({});
    game.world().SetApplicationPause(true);
    EXPECT_EQ(game.world().time().timeScale(), 0);
    game.world().SetApplicationPause(false);
    EXPECT_EQ(game.world().time().timeScale(), 1);

    Game().PauseGame();  // the pause screen
    game.world().SetApplicationPause(true);
    game.world().SetApplicationPause(false);
    EXPECT_EQ(game.world().time().timeScale(), 0);
}

TEST(GameState, ARepairedTrainAndGunOfZeroAndTheWalletSurviveARestart) {
    // The process id keeps test processes running side by side out of each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rg_wallet_" + std::to_string(::getpid()) + ".db"))
            .string();
    std::filesystem::remove(path);
    // The hook runs after this lambda has returned, so `extra` is captured by value, while `path`
    // outlives both games.
    auto withStore = [&](std::function<void(World&)> extra = nullptr) {
        TestGame::Options o;
        o.beforeBuild = [&, extra](World& w) {
            std::string error;
            auto store = SqliteStore::Open(path, error);
            // A failed assertion returns from this hook only, before the null store could be moved
            // into the world.
            ASSERT_TRUE(store) << error;
            w.SetStore(std::move(store));
            w.store().SetInt(SaveKeyName::TutorialShowed, 1);
            if (extra) extra(w);
        };
        return o;
    };
    {
        // The zeros are written before the scene is built, so startup itself has to replace them
        // with 1 in the store.
        TestGame game(withStore([](World& w) {
            w.store().SetInt(SaveKeyName::CurrentTrain, 0);
            w.store().SetInt(SaveKeyName::CurrentGun, 0);
        }));
        EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentTrain), 1);
        EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentGun), 1);
        EXPECT_EQ(TrainController::Instance()->currentHp, game.data().trains.trains[1].hp);
        Game().InCreaseCoin(250);
        Game().InCreaseEgg(3);
        Game().IncreaseCoinWithoutDisplay(-50);
    }  // the process "ends": the world and its store close
    // No `extra` here: the totals can only come from the file, 250 - 50 = 200 coins and 3 eggs.
    TestGame again(withStore());
    EXPECT_EQ(Game().currentCoin, 200);
    EXPECT_EQ(Game().currentEgg, 3);
    std::filesystem::remove(path);
    // SQLite keeps these two files beside a database in write-ahead mode.
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
}
