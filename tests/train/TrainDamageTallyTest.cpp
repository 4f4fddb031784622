#include <gtest/gtest.h>

#include "bosses/BossArena.h"
#include "enemies/EnemyArena.h"
#include "train/TrainController.h"

using namespace rg;
using rgtest::BossArena;
using rgtest::EnemyArena;

namespace {

const TrainDamageTally::Entry* Find(const TrainDamageTally& tally, const std::string& source) {
    for (const TrainDamageTally::Entry& e : tally.entries())
        if (e.source == source) return &e;
    return nullptr;
}

}  // namespace

// A walker's blows, a ground shooter's and a flyer's bullets: each hit is written down under where it
// came from, and together they are every hit point the train lost.
TEST(TrainDamageTally, EveryHitIsWrittenDownUnderItsSource) {
    EnemyArena arena;
    TrainController& train = *TrainController::Instance();
    const int hp = train.currentHp;
    BaseEnemy* walker = arena.Spawn(EnemyName::SpiderCreep1, 2);
    arena.Spawn(EnemyName::SpiderCreep2, 3);
    arena.Spawn(EnemyName::BatCreep, 7);
    const char* sources[] = {"SpiderCreep1", "EnemyBulletSpiderCreep2", "EnemyBulletBatCreep"};
    ASSERT_TRUE(arena.RunUntil(
        [&] {
            for (const char* s : sources)
                if (!Find(train.damageTaken, s)) return false;
            return true;
        },
        40))
        << "every kind hits the train in time";
    EXPECT_EQ(train.damageTaken.entries().size(), 3u);
    EXPECT_EQ(train.damageTaken.Total(), hp - train.currentHp);
    const TrainDamageTally::Entry& blows = *Find(train.damageTaken, "SpiderCreep1");
    EXPECT_EQ(blows.damage, blows.hits * walker->currentDamage);

    // A new level starts with a clean slate.
    LevelManager::Instance()->SetupNewLevel();
    EXPECT_TRUE(train.damageTaken.entries().empty());
}

// A boss's strikes go under its name; hits on a train already destroyed are not counted.
TEST(TrainDamageTally, ABossesStrikesGoUnderItsNameUntilTheTrainIsDestroyed) {
    BossArena arena({.bossIndex = 1});
    TrainController& train = *TrainController::Instance();
    BaseBoss* boss = arena.Spawn();
    ASSERT_NE(boss, nullptr);
    const std::string name = boss->def->name;
    ASSERT_TRUE(arena.RunUntil([&] { return Find(train.damageTaken, name) != nullptr; }, 30));
    const TrainDamageTally::Entry first = *Find(train.damageTaken, name);
    EXPECT_EQ(first.damage, boss->currentDamage);
    EXPECT_EQ(first.hits, 1);

    train.SetCurrentHp(1);
    ASSERT_TRUE(arena.RunUntil([&] { return train.currentHp <= 0; }, 30));
    const int dealt = Find(train.damageTaken, name)->damage;
    train.TakeDamage(50, false, "SpiderCreep1");
    train.TakeDamage(50, {}, true, true, name);
    EXPECT_EQ(Find(train.damageTaken, name)->damage, dealt);
    EXPECT_EQ(Find(train.damageTaken, "SpiderCreep1"), nullptr);
}
