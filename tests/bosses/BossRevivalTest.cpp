#include <gtest/gtest.h>

#include "bosses/BossArena.h"

using namespace rg;
using rgtest::BossArena;

// A boss beaten in the moment the train falls slides off after the revival as it would have, and its
// turn ends; the revival does not call it back to fight.
TEST(BossRevival, ABossBeatenAsTheTrainFallsStillLeavesAndEndsItsTurn) {
    // Every boss that dies whole (Crato splits into halves, which fight on).
    for (const char* name : {"Gobbo", "SpiderTrain", "SmallSpiderTrain"}) {
        SCOPED_TRACE(name);
        int bossIndex = 0;
        {
            BossArena probe({});
            const std::vector<const Template*>& templates = probe.data().bosses.baseBoss;
            for (size_t i = 1; i < templates.size(); ++i)
                if (templates[i] && templates[i]->name == name) bossIndex = static_cast<int>(i);
        }
        ASSERT_GT(bossIndex, 0);
        BossArena arena({.bossIndex = bossIndex});
        BaseBoss* boss = arena.Spawn();
        ASSERT_NE(boss, nullptr);
        arena.game().RunFor(1);
        boss->TakeDamage(boss->currentHp, false);
        ASSERT_TRUE(boss->IsDeath());
        BossArena::Level().enemySpawnedCount = 0;
        BossArena::Level().Revival();
        EXPECT_TRUE(arena.RunUntil([] { return !BossArena::Level().isHasBossInTurn; }, 20))
            << "the turn waits for a boss that never leaves";
    }
}
