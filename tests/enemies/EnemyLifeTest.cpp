/*
 * Follows single enemies through spawning, damage, death and reuse. The tests spawn into an
 * EnemyArena, step it with RunFor or RunUntil, and compare the enemy's own fields with what the
 * pools, the health bar and the tween engine show. Enemy objects are pooled, so a pointer from
 * Spawn stays usable after the enemy's death and later stands for the next enemy; several tests
 * rely on exactly that, and on a death taking effect within the TakeDamage call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameManager.h"
#include "enemies/EnemyArena.h"
#include "enemies/ExpsPooling.h"
#include "enemies/MeleeGroundEnemy.h"
#include "enemies/RangedGroundEnemy.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "pooling/DamageTextActivePooling.h"
#include "pooling/FloatingText.h"
#include "ui/HealBar.h"

using namespace rg;
using rgtest::EnemyArena;

namespace {

int ActiveTexts() {
    return static_cast<int>(DamageTextActivePooling::Instance()->activeCount());
}

}  // namespace

TEST(EnemyLife, LevelRatesScaleDamageAndHitPointsRoundingHalvesToEven) {
    // The halves are chosen to tell the rounding rules apart: rounding up would make 2.5 into 3
    // and 4.5 into 5. The last row has none: 13.2 gives 13 and 48 stays 48.
    struct Case {
        int baseDamage, baseHp;
        float damageRate, hpRate;
        int damage, hp;
    } cases[] = {
        {5, 5, 1.5f, 0.5f, 8, 2},  // 7.5 -> 8, 2.5 -> 2
        {5, 3, 0.5f, 0.5f, 2, 2},  // 2.5 -> 2, 1.5 -> 2
        {3, 7, 1.5f, 0.5f, 4, 4},  // 4.5 -> 4, 3.5 -> 4
        {12, 40, 1.1f, 1.2f, 13, 48},
    };
    EnemyArena arena;
    MeleeEnemyDef& def = arena.data().enemies.spiderCreep1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.baseDamage) + " x " + std::to_string(c.damageRate) + ", " +
                     std::to_string(c.baseHp) + " x " + std::to_string(c.hpRate));
        // `def` refers to the arena's live data, so the change reaches the next Spawn.
        def.BaseDamage = c.baseDamage;
        def.BaseHp = c.baseHp;
        BaseEnemy& e = *arena.Spawn(EnemyName::SpiderCreep1, 2, c.damageRate, c.hpRate);
        EXPECT_EQ(e.currentDamage, c.damage);
        EXPECT_EQ(e.currentHp, c.hp);
        EXPECT_EQ(e.healBar->maxHp, c.hp);
        // Frees the object, so the next case also checks that a reused enemy takes its numbers
        // afresh.
        e.TakeDamage(e.currentHp, false);
    }
}

TEST(EnemyLife, AKillingHitGoesBelowZeroAndKillsOnceASecondHitInTheSameFrameDoesNothing) {
    EnemyArena arena;
    const MeleeEnemyDef& def = arena.data().enemies.spiderCreep1;
    BaseEnemy& e = *arena.Spawn(EnemyName::SpiderCreep1, 1);
    arena.game().RunFor(1);
    GameManager& gm = *GameManager::Instance();
    ExpsPooling& seeds = *ExpsPooling::Instance();
    // Starting values for the differences below. No frame runs between here and the last check, so
    // no damage number can time out and no seed can be collected in between.
    const int coins = gm.coinLostInLevel;
    // Enemies ever shown minus those still counted as living gives the deaths so far.
    const int deaths = arena.game().enemiesShown() - EnemyPooling::Instance()->totalEnemy;
    const int texts = ActiveTexts();

    // The sequence needs a BaseHp above 15 and at most 115: the first hit must leave the enemy
    // alive and the second must kill it.
    e.TakeDamage(15, false);
    EXPECT_EQ(e.currentHp, def.BaseHp - 15);
    EXPECT_EQ(e.healBar->currentHpText, def.BaseHp - 15);
    EXPECT_EQ(ActiveTexts(), texts + 1) << "a damage number per hit";

    e.TakeDamage(100, true);
    e.TakeDamage(100, false);  // a second bullet in the same frame
    // 15 + 100 = 115; had the third hit counted, it would be 215 below BaseHp.
    EXPECT_EQ(e.currentHp, def.BaseHp - 115) << "the killing hit may go below zero";
    EXPECT_EQ(e.healBar->currentHpText, 0) << "the bar shows none left";
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(ActiveTexts(), texts + 2) << "nothing for the second hit";
    EXPECT_EQ(arena.game().enemiesShown() - EnemyPooling::Instance()->totalEnemy, deaths + 1) << "died once";
    // One death's worth of seeds and coins; a second death in the same frame would pay out twice.
    EXPECT_EQ(seeds.ActiveSeedCount(), def.expSeedCount);
    EXPECT_EQ(gm.coinLostInLevel, coins + def.coinReward);
    EXPECT_TRUE(std::none_of(EnemyPooling::Instance()->enemies.begin(),
                             EnemyPooling::Instance()->enemies.end(),
                             [&](const Ref<BaseEnemy>& r) { return r.get() == &e; }))
        << "the pool forgot it";
}

TEST(EnemyLife, AReusedEnemyIsTheFirstFreeOneAndHearsNothingOfItsEarlierLife) {
    EnemyArena arena;
    const MeleeEnemyDef& def = arena.data().enemies.spiderCreep1;
    BaseEnemy* first = arena.Spawn(EnemyName::SpiderCreep1, 0);
    BaseEnemy* second = arena.Spawn(EnemyName::SpiderCreep1, 3);
    BaseEnemy* third = arena.Spawn(EnemyName::SpiderCreep1, 1);
    ASSERT_TRUE(first && second && third && first != second && second != third);
    // Sub-pools are keyed by the kind's number, and `pools` holds the objects made so far, living
    // or dead.
    EnemyMiniActivePooling& sub = *EnemyPooling::Instance()->poolingDicts.at(1);
    EXPECT_EQ(sub.pools.size(), 3u);
    EXPECT_EQ(sub.gameObject().name(), def.name + "_Pooling");

    // The second walker dies while waiting to dash again: its wait and moves die with it.
    auto& melee = static_cast<MeleeGroundEnemy&>(*second);
    // The phases are told apart by the skeleton's playing speed. The slow retreat has to be seen
    // first, because full speed alone could also mean that the walker is still coming in.
    ASSERT_TRUE(arena.RunUntil([&] { return melee.skeleton->timeScale < 0.8f; }, 10)) << "retreating";
    ASSERT_TRUE(arena.RunUntil([&] { return melee.skeleton->timeScale > 0.99f; }, 8)) << "waiting";
    // Taken while the walker lives, so the same id can be checked before and after the death.
    const std::string moveId = second->TweenKey("MoveToTarget");
    EXPECT_TRUE(arena.world().tweens().IsTweening(TweenId(moveId)));
    second->TakeDamage(second->currentHp, false);
    EXPECT_FALSE(arena.world().tweens().IsTweening(TweenId(moveId)));
    // The death effect has a key of its own, so stopping the enemy's moves must not stop it.
    EXPECT_TRUE(arena.world().tweens().IsTweening(TweenId(second->TweenKey("DeathFx"))))
        << "its effect drifts";

    // The next walker is the second object again, started afresh from its new point.
    LogCapture log;
    BaseEnemy* reused = arena.Spawn(EnemyName::SpiderCreep1, 4);
    // Only the second walker is dead, so it is the one free object among three.
    EXPECT_EQ(reused, second);
    EXPECT_EQ(sub.pools.size(), 3u) << "no new object";
    first->TakeDamage(first->currentHp, false);  // so that only the reused one can end a wait
    third->TakeDamage(third->currentHp, false);
    EXPECT_EQ(reused->currentHp, def.BaseHp);
    const Vec3 start = reused->transform().position();
    // Half a second longer than the wait before an attack, so a wait left over from the earlier
    // life would have time to end and show itself.
    arena.game().RunFor(def.delayToAttack + 0.5f);
    // Its last life's wait would have sent it back to the old spot; this life dashes from spawn point 4
    // towards the train's attack point.
    EXPECT_LT(reused->transform().position().x, start.x - 3) << "walking in from its new point";
    EXPECT_EQ(EnemyArena::Anim(*reused), def.moveAnim);
    EXPECT_EQ(log.Count("Delay success -> Move to attack"), 0) << "no wait of an earlier life ended";
}

TEST(EnemyLife, AShooterKilledMidPhaseFiresNothingOfThatPhaseInItsNextLife) {
    EnemyArena arena;
    auto& e = static_cast<RangedGroundEnemy&>(*arena.Spawn(EnemyName::SpiderCreep2, 2));
    ASSERT_TRUE(arena.RunUntil([&] { return e.isAttacking; }, 10));
    arena.game().RunFor(0.1f);  // the first shot's animation is under way, its event not yet passed
    e.TakeDamage(e.currentHp, false);
    const std::string loopId = e.TweenKey("AttackLoop");
    // The shooter's tweens run under two ids, its attack loop key and its object's instance id,
    // and death has to end both.
    EXPECT_FALSE(arena.world().tweens().IsTweening(TweenId(loopId)));
    EXPECT_FALSE(arena.world().tweens().IsTweening(TweenId(e.gameObject().GetInstanceID())));

    // Must be the same object, or the checks below would say nothing about leftovers.
    ASSERT_EQ(arena.Spawn(EnemyName::SpiderCreep2, 4), &e);
    EXPECT_EQ(EnemyArena::Anim(e, 1), "") << "no shot left on its track";
    // Until it reaches its first point it does not shoot.
    ASSERT_TRUE(arena.RunUntil(
        [&] {
            // Placed inside the condition, so it is repeated every time RunUntil tests it, up to
            // the first attack.
            if (!e.isAttacking) {
                EXPECT_EQ(EnemyArena::Anim(e, 1), "");
            }
            return e.isAttacking;
        },
        10));
    EXPECT_EQ(EnemyArena::Anim(e, 1), "Attack") << "its own first shot";
}

TEST(EnemyLife, TheScaleJitterStaysAroundTheTemplatesScaleOverManyLives) {
    EnemyArena arena;
    const float origin = arena.data().enemies.spiderCreep2.scale;
    // Jitter added to the previous life's scale instead of the template's could drift by up to 30
    // x 0.1 = 3; staying within 0.1 in every life rules that out. The extra 1e-5 only absorbs
    // float rounding.
    for (int life = 0; life < 30; ++life) {
        BaseEnemy& e = *arena.Spawn(EnemyName::SpiderCreep2, 2);
        const float s = e.transform().localScale().x;
        EXPECT_GE(s, origin - 0.1f - 1e-5f);
        EXPECT_LE(s, origin + 0.1f + 1e-5f);
        EXPECT_FLOAT_EQ(e.originScale, origin);
        e.TakeDamage(e.currentHp, false);
    }
    EXPECT_EQ(EnemyPooling::Instance()->poolingDicts.at(2)->pools.size(), 1u) << "one object, thirty lives";
}
