/*
 * Plays real levels described by CSV lines and checks how a turn's enemies appear and how the pool
 * picks a target among them. Each test starts the level, closes the opening ability offer and
 * steps until enemies are out. The first notes every enemy once, when it is first seen, and judges
 * the finished list afterwards; the second thins the living enemies down to one to reach the
 * limits of the search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "abilities/AbilitesSystem.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "support/TestGame.h"

using namespace rg;
using rgtest::CsvHeader;
using rgtest::CsvLine;
using rgtest::TestGame;

namespace {

// Values copied at first sight, because the enemy then moves away and may change its own spawn
// index.
struct Shown {
    float time;
    EnemyName kind;
    int spawnIndex;
    float distanceFromPoint;  // from its spawn point, when first seen
};

}  // namespace

TEST(EnemySpawning, ATurnOfTwoWalkersAndAShooterComesOneByOneNeverTwiceInARowAtOnePoint) {
    // Order, gaps and points depend on the seed, so the rules are checked over several.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestGame::Options o;
        // The second line leaves its level columns empty and so adds to the same turn: two of kind
        // 1, then one of kind 2, three in all.
        o.levelCsv =
            CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,2,1,1", "200") + CsvLine(",,,", ",,", "2,1,1,1");
        o.seed = seed;
        TestGame game(o);
        game.SetupAndStartLevel().ChooseAbility();
        LevelManager& level = *LevelManager::Instance();
        EnemyPooling& pool = *EnemyPooling::Instance();
        EnemySpawner& spawner = *EnemySpawner::Instance();
        ASSERT_TRUE(game.RunUntil([&] { return level.enemySpawnedCount > 0; }, 20));
        EXPECT_EQ(level.enemySpawnedCount, 3) << "the whole turn is counted before the first spawn";

        std::vector<Shown> shown;
        // Enemies are told apart by address, which works only while no pooled object dies and is
        // shown again during the watch.
        std::vector<const BaseEnemy*> seen;
        auto record = [&] {
            for (const Ref<BaseEnemy>& e : pool.enemies) {
                if (!e || std::find(seen.begin(), seen.end(), e.get()) != seen.end()) continue;
                seen.push_back(e.get());
                const Vec3 at = spawner.SpawnPosition(e->spawnIndex);
                shown.push_back({static_cast<float>(game.world().time().time()), e->enemyName(),
                                 e->spawnIndex, Vec3::Distance(at, e->transform().position())});
            }
        };
        // An enemy may already be out in the frame in which the count rose.
        record();
        ASSERT_TRUE(game.RunUntil(
            [&] {
                record();
                return level.enemies.empty() && shown.size() >= 3;
            },
            5));
        // Longer than the largest gap of 0.3 s, so a surplus fourth enemy would still turn up and
        // fail the size check.
        game.RunFor(0.5f);
        record();

        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [](const Shown& s) { return s.kind == EnemyName::SpiderCreep1; }),
                  2);
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [](const Shown& s) { return s.kind == EnemyName::SpiderCreep2; }),
                  1);
        for (size_t i = 0; i < shown.size(); ++i) {
            // Each kind has its own range of allowed points, found by the kind's number.
            const EnemySpawnPos& range = spawner.enemySpawnPoses[static_cast<size_t>(shown[i].kind)];
            // The shooter turns its ring index even on arrival; it has not arrived yet.
            EXPECT_GE(shown[i].spawnIndex, range.startSpawnHour);
            EXPECT_LE(shown[i].spawnIndex, range.endSpawnHour);
            EXPECT_LT(shown[i].distanceFromPoint, 0.1f) << "appears at its spawn point";
            if (i == 0) continue;
            const float gap = shown[i].time - shown[i - 1].time;
            EXPECT_GT(gap, 0) << "one at a time";
            // Times are read only between frames, so a gap can look longer than it was; one and a
            // half frames at 60 per second allow 0.025 s for that.
            EXPECT_LE(gap, 0.3f + 1.5f / 60) << "0 to 0.3 s apart";
            EXPECT_NE(shown[i].spawnIndex, shown[i - 1].spawnIndex) << "never twice in a row at one point";
        }
    }
}

TEST(EnemySpawning, FindClosestEnemyNeedsTwoLivingEnemiesAndNeverReturnsTheOldOne) {
    TestGame::Options o;
    o.levelCsv = CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,3,1,1", "200");
    TestGame game(o);
    game.SetupAndStartLevel().ChooseAbility();
    EnemyPooling& pool = *EnemyPooling::Instance();
    ASSERT_TRUE(game.RunUntil([&] { return pool.enemies.size() == 3; }, 20));
    const GameObject* old = &pool.enemies[1]->gameObject();
    // Asked repeatedly, so that a pick which returned the old enemy only now and then would be
    // caught.
    for (int i = 0; i < 20; ++i) {
        BaseEnemy* next = pool.FindClosestEnemy({}, old);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(&next->gameObject(), old);
    }
    // The dead enemy leaves the list at once and the next moves to index 0, so the same line twice
    // kills two different enemies.
    pool.enemies[0]->TakeDamage(pool.enemies[0]->currentHp, false);
    pool.enemies[0]->TakeDamage(pool.enemies[0]->currentHp, false);
    ASSERT_EQ(pool.enemies.size(), 1u);
    LogCapture log;
    // With one enemy left the search gives null even though nothing is excluded;
    // FindOneEnemyPossible is the call that still finds it.
    EXPECT_EQ(pool.FindClosestEnemy({}, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("No enemies found!"));
    EXPECT_EQ(pool.FindOneEnemyPossible(), pool.enemies[0].get()) << "the one left, searched pool by pool";
}
