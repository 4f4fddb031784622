#include <gtest/gtest.h>

#include <cmath>

#include "core/EventDispatcher.h"
#include "enemies/EnemyArena.h"
#include "enemies/MeleeGroundEnemy.h"
#include "platform/skeleton/SkeletonAnimation.h"

using namespace rg;
using rgtest::EnemyArena;

namespace {

constexpr float kFrame = 1.0f / 60;

Vec3 TrainPos() {
    return TrainController::Instance()->transform().position();
}

// The walker's x over time, cut into runs of frames moving left (-1), right (+1) or standing (0).
struct Stretch {
    int sign;
    float startTime, endTime;  // of the first and last frame of the run
    float fromX, toX;
    float timeScale;  // the animation speed at the run's last frame
};

std::vector<Stretch> Stretches(EnemyArena& arena, BaseEnemy& e, float seconds) {
    std::vector<Stretch> runs;
    float last = e.transform().position().x;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        arena.game().Step();
        const float x = e.transform().position().x;
        const int sign = x > last + 1e-5f ? 1 : x < last - 1e-5f ? -1 : 0;
        if (runs.empty() || runs.back().sign != sign)
            runs.push_back({sign, arena.now(), arena.now(), last, x, e.skeleton->timeScale});
        Stretch& r = runs.back();
        r.timeScale = e.skeleton->timeScale;
        r.endTime = arena.now();
        r.toX = x;
        last = x;
    }
    return runs;
}

}  // namespace

TEST(MeleeGroundEnemy, DashesHitsOnTheAttackEventRetreatsSlowedCreepsWaitsAndDashesAgain) {
    EnemyArena arena;
    const MeleeEnemyDef& def = arena.data().enemies.spiderCreep1;
    BaseEnemy& e = *arena.Spawn(EnemyName::SpiderCreep1, 3);
    const int hp = EnemyArena::TrainHp();

    // The dash ends at the side attack spot, and only the animation's event hurts the train.
    ASSERT_TRUE(arena.RunUntil([&] { return EnemyArena::Anim(e) == "Attack"; }, 10));
    const float attackStart = arena.now();
    const Vec3 spot = e.transform().position();
    EXPECT_GE(spot.x - TrainPos().x, def.minMaxXOffsetSide.x - 1e-3f);
    EXPECT_LE(spot.x - TrainPos().x, def.minMaxXOffsetSide.y + 1e-3f);
    EXPECT_GE(spot.y - TrainPos().y, def.minMaxYOffsetSide.x - 1e-3f);
    EXPECT_LE(spot.y - TrainPos().y, def.minMaxYOffsetSide.y + 1e-3f);
    const float eventTime = arena.Clip(def.skeleton, def.attackAnim).FindEvent("Attack")->time;
    const float attackLength = arena.Clip(def.skeleton, def.attackAnim).duration;
    ASSERT_TRUE(arena.RunUntil([&] { return EnemyArena::TrainHp() != hp; }, 2));
    EXPECT_NEAR(arena.now() - attackStart, eventTime, 2 * kFrame);
    EXPECT_EQ(EnemyArena::TrainHp(), hp - e.currentDamage);

    // Then: stand out the attack, retreat, creep, wait, dash back, attack again.
    std::vector<Stretch> runs = Stretches(arena, e, 10);
    ASSERT_GE(runs.size(), 5u);
    const Stretch& attack = runs[0];
    const Stretch& retreat = runs[1];
    const Stretch& creep = runs[2];
    const Stretch& wait = runs[3];
    const Stretch& dash = runs[4];
    EXPECT_EQ(attack.sign, 0);
    EXPECT_NEAR(attack.endTime - attackStart, attackLength, 3 * kFrame);

    ASSERT_EQ(retreat.sign, -1) << "retreats to the left";
    const float back = retreat.fromX - retreat.toX;
    EXPECT_GE(back, def.minBackwardX - 0.01f);
    EXPECT_LE(back, def.maxBackwardX + 0.01f);
    EXPECT_NEAR(back / (retreat.endTime - retreat.startTime + kFrame), def.speedMove, 0.3f);
    EXPECT_NEAR(retreat.timeScale, 0.7f, 1e-3f) << "the animation is slowed while retreating";

    ASSERT_EQ(creep.sign, 1) << "creeps forward";
    const float forward = creep.toX - creep.fromX;
    EXPECT_GE(forward, def.minForwardX - 0.01f);
    EXPECT_LE(forward, def.maxPercentForwardX * back + 0.01f);
    EXPECT_NEAR(forward / (creep.endTime - creep.startTime + kFrame), def.speedMove * 0.2f, 0.05f);

    ASSERT_EQ(wait.sign, 0);
    EXPECT_NEAR(wait.endTime - wait.startTime, def.delayToAttack, 3 * kFrame);
    EXPECT_NEAR(wait.timeScale, 1, 1e-3f) << "back to normal speed for the wait";

    EXPECT_NE(dash.sign, 0);
    EXPECT_NEAR(dash.toX, spot.x, 1e-3f) << "the same attack spot";
    EXPECT_EQ(EnemyArena::TrainHp(), hp - 2 * e.currentDamage) << "hit again";
}

TEST(MeleeGroundEnemy, TheTrainStoppingBeforeAGateCancelsTheWaitAndTurnsItToAttackingInPlace) {
    EnemyArena arena;
    const MeleeEnemyDef& def = arena.data().enemies.spiderCreep1;
    BaseEnemy& e = *arena.Spawn(EnemyName::SpiderCreep1, 4);
    // A trail spawn point: the spot is by the train's attack point.
    ASSERT_TRUE(arena.RunUntil([&] { return EnemyArena::Anim(e) == "Attack"; }, 10));
    const Vec3 spot = e.transform().position();
    const Vec3 attackPoint = TrainController::Instance()->attackPoint->transform().position();
    EXPECT_GE(spot.x - attackPoint.x, def.minMaxXOffsetTrail.x - 1e-3f);
    EXPECT_LE(spot.x - attackPoint.x, def.minMaxXOffsetTrail.y + 1e-3f);
    // Into the wait after the creep: the slowed retreat and creep are over once the animation is back
    // to its normal speed.
    ASSERT_TRUE(arena.RunUntil([&] { return e.skeleton->timeScale < 0.8f; }, 3));
    ASSERT_TRUE(arena.RunUntil([&] { return e.skeleton->timeScale > 0.99f; }, 8));
    arena.game().RunFor(0.5f);
    const float waitX = e.transform().position().x;
    arena.game().RunFor(0.2f);
    ASSERT_NEAR(e.transform().position().x, waitX, 1e-4f) << "waiting";

    // The level flow sets the flag, then posts the event.
    LevelManager::Instance()->isTrainMovedToBeforeGate = true;
    EventDispatcher::PostEvent(nullptr, EventID::TrainStopMove);
    arena.game().Step(2);
    EXPECT_GT(e.transform().position().x, waitX) << "dashes at once";
    ASSERT_TRUE(arena.RunUntil([&] { return EnemyArena::Anim(e) == def.attackNotMoveAnim; }, 3));
    EXPECT_NEAR(e.transform().position().x, spot.x, 1e-3f);

    // It stays and hits on every loop of the standing attack.
    const float loop = arena.Clip(def.skeleton, def.attackNotMoveAnim).duration;
    const int hp = EnemyArena::TrainHp();
    arena.game().RunFor(3 * loop + 0.05f);
    EXPECT_EQ(EnemyArena::TrainHp(), hp - 3 * e.currentDamage);
    EXPECT_NEAR(e.transform().position().x, spot.x, 1e-3f);
    EXPECT_EQ(EnemyArena::Anim(e), def.attackNotMoveAnim);
}
