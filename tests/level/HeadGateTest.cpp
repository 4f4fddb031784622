#include <gtest/gtest.h>

#include "enemies/EnemyArena.h"
#include "enemies/RangedFlyEnemy.h"
#include "level/Station.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

using namespace rg;
using rgtest::EnemyArena;

// A flier crossing the area over a gate is drawn in front of the gate while it is there.
TEST(HeadGate, AFlierOverAGateIsDrawnInFrontOfItUntilItLeaves) {
    EnemyArena arena;
    Station& station = *LevelManager::Instance()->station;
    for (SkeletonAnimation* gate : {station.leftGate.get(), station.rightGate.get()}) {
        SCOPED_TRACE(gate->gameObject().name());
        Transform* head = gate->transform().Find("HeadGate");
        ASSERT_NE(head, nullptr);
        auto* bat = dynamic_cast<RangedFlyEnemy*>(arena.Spawn(EnemyName::BatCreep, 7));
        ASSERT_NE(bat, nullptr);
        arena.game().Step(3);
        // Held still by hand, away from the gate, then over it, then away again.
        arena.world().tweens().Kill(&bat->transform());
        arena.world().tweens().Kill(TweenId(bat->gameObject().GetInstanceID()));
        LogCapture log;
        bat->transform().SetPosition(head->position() + Vec3{0, 6, 0});
        arena.game().Step(2);
        EXPECT_EQ(bat->sortingGroup, "GamePlay");
        bat->transform().SetPosition(head->position());
        arena.game().Step(2);
        EXPECT_EQ(bat->sortingGroup, "Fx");
        EXPECT_EQ(log.Count("In HeadGate"), 1);
        bat->transform().SetPosition(head->position() + Vec3{0, 6, 0});
        arena.game().Step(2);
        EXPECT_EQ(bat->sortingGroup, "GamePlay");
        EXPECT_EQ(log.Count("OUt HeadGate"), 1);
        bat->TakeDamage(bat->currentHp, false);
    }
}
