/*
 * Plays experience seeds in a running game and checks two phases: coming to rest after a drop, and
 * being pulled to the train once a wave is beaten. ExpsPooling hands out the seeds, records the
 * drifted ones in expSpawned and counts those in flight in expMoveToTrainCount. The pull brings
 * recorded seeds back, and the next wave waits until the counter is zero. Progress is read from
 * captured log lines, so the tests depend on their wording.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "abilities/AbilitesSystem.h"
#include "core/GameManager.h"
#include "enemies/EnemyArena.h"
#include "enemies/ExpsPooling.h"
#include "level/ParallaxManager.h"
#include "platform/log/Log.h"
#include "support/TestGame.h"

using namespace rg;
using rgtest::CsvHeader;
using rgtest::CsvLine;
using rgtest::EnemyArena;
using rgtest::TestGame;

namespace {

// The pointers stay owned by the pools; the list is a snapshot, so it is taken anew after the game
// has stepped.
std::vector<ExpSeed*> ActiveSeeds() {
    std::vector<ExpSeed*> out;
    for (auto& [key, sub] : ExpsPooling::Instance()->poolingDicts)
        for (auto& s : sub->pools)
            if (s && s->gameObject().activeInHierarchy()) out.push_back(s.get());
    return out;
}

}  // namespace

TEST(ExpSeeds, ASeedFallsToTheGroundBandOrSettlesALittleAndLiesStillWhileTheSceneryStands) {
    // A drop from -1 or 1.5 may land anywhere in the band, while one from -3 must settle by
    // exactly 0.2, to -3.2.
    struct Case {
        float dropY;
        float minY, maxY;
    } cases[] = {{-1, -4.2f, -2.7f}, {1.5f, -4.2f, -2.7f}, {-3, -3.2f, -3.2f}};
    EnemyArena arena;
    // Moving scenery would carry the seeds along and spoil the check that x stays 2.
    ASSERT_LE(ParallaxManager::Instance()->currentSpeedMove, 0) << "the level has not started";
    ExpsPooling& pool = *ExpsPooling::Instance();
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("dropped at y " + std::to_string(c.dropY));
            ExpSeed* seed = pool.Show(ExpSeedType::Orange, {2, c.dropY, 0});
            ASSERT_NE(seed, nullptr);
            const float angle = seed->transform().eulerAngles().z;
            EXPECT_EQ(angle, std::floor(angle)) << "a whole angle";
            arena.game().RunFor(3);
            EXPECT_GE(seed->transform().position().y, c.minY - 1e-4f);
            EXPECT_LE(seed->transform().position().y, c.maxY + 1e-4f);
            EXPECT_FLOAT_EQ(seed->transform().position().x, 2) << "no drift";
            EXPECT_TRUE(seed->gameObject().activeSelf());
            // A settled seed stays active, so it is put away by hand before the next drop.
            seed->gameObject().SetActive(false);
        }
    }
}

TEST(ExpSeeds, ThePullBringsOnScreenAndDriftedSeedsAndContinuesOnceAfterTheLastArrives) {
    TestGame::Options o;
    o.levelCsv =
        CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,3,1,1", "200") + CsvLine(",,W2,T1", ",,", "1,1,1,1");
    TestGame game(o);
    game.SetupAndStartLevel().ChooseAbility();
    LevelManager& level = *LevelManager::Instance();
    EnemyPooling& enemies = *EnemyPooling::Instance();
    ExpsPooling& seeds = *ExpsPooling::Instance();
    GameManager& gm = *GameManager::Instance();
    const ExpSeedDef& blue = game.data().enemies.seeds[static_cast<size_t>(ExpSeedType::Blue)];
    ASSERT_TRUE(game.RunUntil([&] { return level.enemies.empty() && enemies.enemies.size() == 3; }, 20));

    // One walker dies early: its three seeds drift off screen with the scenery and are recorded.
    enemies.enemies.front()->TakeDamage(1000, false);
    ASSERT_TRUE(game.RunUntil([&] { return seeds.expSpawned.size() == 3; }, 6)) << "drifted away";
    EXPECT_TRUE(ActiveSeeds().empty());

    // The other two die: six seeds on screen, three to bring back.
    const float exp = gm.totalExp;
    LogCapture log;
    // The loop ends because a killed walker leaves the list.
    while (!enemies.enemies.empty())
        enemies.enemies.front()->TakeDamage(1000, false);
    ASSERT_TRUE(game.RunUntil([&] { return log.Contains("Count = "); }, 2));
    // Three recorded seeds plus three from each of the two walkers just killed.
    EXPECT_TRUE(log.Contains("Count = 9"));
    EXPECT_TRUE(seeds.expSpawned.empty());
    int offScreen = 0;
    for (ExpSeed* s : ActiveSeeds())
        offScreen += s->transform().position().x < -12.5f;  // (their flight has begun)
    EXPECT_EQ(offScreen, 3) << "re-created at the lower left";
    for (ExpSeed* s : ActiveSeeds())
        EXPECT_TRUE(s->trailEmitting) << "flying with its trail";

    // The flow goes on exactly once, when the last one has arrived.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Checked whenever the condition is polled, so a continuation logged while seeds are
            // still flying fails here.
            if (seeds.expMoveToTrainCount > 0) {
                EXPECT_EQ(log.Count("delay next wave"), 0);
            }
            return seeds.expMoveToTrainCount == 0;
        },
        3));
    EXPECT_EQ(log.Count("delay next wave"), 1);
    // The early walker's seeds pay out only now, after exp was noted, so all nine count.
    EXPECT_FLOAT_EQ(gm.totalExp, exp + 9 * blue.exp);
    EXPECT_TRUE(ActiveSeeds().empty());
    // Time for a wrongly repeated continuation to show up.
    game.RunFor(2);
    EXPECT_EQ(log.Count("delay next wave"), 1);
}

// With no seed in flight there is no last arrival to continue the flow, so the pull itself has to
// do it before returning.
TEST(ExpSeeds, APullWithNoSeedContinuesTheFlowAtOnce) {
    TestGame::Options o;
    o.levelCsv =
        CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,1,1,1", "200") + CsvLine(",,W2,T1", ",,", "1,1,1,1");
    TestGame game(o);
    game.SetupAndStartLevel().ChooseAbility();
    ASSERT_TRUE(game.RunUntil([] { return LevelManager::Instance()->enemySpawnedCount > 0; }, 20));
    LogCapture log;
    ExpsPooling::Instance()->RespawnAllAndMoveToTrain();
    EXPECT_TRUE(log.Contains("Count = 0"));
    EXPECT_EQ(log.Count("delay next wave"), 1);
}
