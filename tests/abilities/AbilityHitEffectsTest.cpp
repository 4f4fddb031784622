/*
 * Fires real player bullets and kills a real enemy in a test arena to check what piercing,
 * bouncing and death bomb do to health. StandingRow spawns walkers and pins them in place,
 * FireRight shoots along their row, and Target.Lost compares health with the value noted
 * beforehand. The arena has to exist first, since the ability, pool and train singletons are
 * reached through it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "abilities/AbilitesSystem.h"
#include "bosses/BaseBoss.h"
#include "core/Tag.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyArena.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenEngine.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "train/TrainController.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseGun.h"

using namespace rg;
using rgtest::EnemyArena;

namespace {

// A boss that only counts its hits.
class CountingBoss : public BaseBoss {
public:
    int hits = 0;
    void TakeDamage(int, bool) override { ++hits; }
};

// The enemy is not owned: a Target is usable only while its arena lives.
struct Target {
    BaseEnemy* enemy;
    int hpBefore;
    int Lost() const { return hpBefore - enemy->currentHp; }
};

// Walkers standing still in a row at y, their hit points high enough to take any hit.
std::vector<Target> StandingRow(EnemyArena& arena, std::vector<float> xs, float y) {
    std::vector<Target> row;
    for (size_t i = 0; i < xs.size(); ++i)
        row.push_back({arena.Spawn(EnemyName::SpiderCreep1, 4), 0});
    arena.game().Step(6);  // their start sequences have run
    for (size_t i = 0; i < row.size(); ++i) {
        BaseEnemy* e = row[i].enemy;
        // Without ending both the transform's tweens and the walk to the target, the enemies would
        // leave the positions set next.
        arena.world().tweens().Kill(TweenId(static_cast<const void*>(&e->transform())));
        arena.world().tweens().Kill(TweenId(e->TweenKey("MoveToTarget")));
        e->transform().SetPosition({xs[i], y, 0});
        e->currentHp = e->maxHp = 100000;
        // Noted after the health is raised, so Lost() starts at 0.
        row[i].hpBefore = e->currentHp;
    }
    return row;
}

BaseBullet* FireRight(Vec3 from, int damage) {
    // Player bullets fly along their right axis reversed: turned half round they fly towards +x.
    return ObjectPooling::Instance()->playerBulletPooling->Show(static_cast<int>(GunType::AF1), from,
                                                                {0, 0, 180}, damage, 0, 0);
}

}  // namespace

TEST(AbilityHits, APiercingBulletGoesThroughEveryEnemyInItsPathLosingDamage) {
    EnemyArena arena;
    AbilitesSystem::Instance()->ChooseAbility(AbilityType::Piercingshot);
    std::vector<Target> row = StandingRow(arena, {0, 2, 4, 6}, -2.8f);
    BaseBullet* bullet = FireRight({-3, -2.8f, 0}, 10);
    ASSERT_NE(bullet, nullptr);
    arena.RunUntil([&] { return !bullet->gameObject().activeSelf(); }, 5);
    const float piercing = arena.data().abilities.piercingshot.baseDamagePercentAfterPier;
    ASSERT_FLOAT_EQ(piercing, -0.2f) << "the cases below are for -20 %";
    std::vector<int> lost;
    for (const Target& t : row)
        lost.push_back(t.Lost());
    // A hit keeps 80 % of the damage: 10, 8, then 6.4 as 6. The last is 5 whether it comes from
    // 4.8 (the rounded 6) or from 5.12 (unrounded).
    EXPECT_EQ(lost, (std::vector<int>{10, 8, 6, 5}));
}

TEST(AbilityHits, ABouncingBulletHitsAtMostThreeTimesAndAPlainOneOnce) {
    for (bool bouncing : {true, false}) {
        SCOPED_TRACE(bouncing ? "bouncing" : "plain");
        EnemyArena arena;
        if (bouncing) AbilitesSystem::Instance()->ChooseAbility(AbilityType::BouncingBullet);
        // Four targets, so a bouncing bullet still has one left to hit when its allowance of three
        // is used up.
        std::vector<Target> row = StandingRow(arena, {0, 3, 1.5f, 4.5f}, -2.8f);
        BaseBullet* bullet = FireRight({-3, -2.8f, 0}, 10);
        ASSERT_NE(bullet, nullptr);
        arena.RunUntil([&] { return !bullet->gameObject().activeSelf(); }, 6);
        int hits = 0;
        // Counts enemies hurt rather than contacts: two hits on the same enemy would add only 1.
        for (const Target& t : row)
            hits += t.Lost() > 0;
        EXPECT_FALSE(bullet->gameObject().activeSelf());
        EXPECT_EQ(hits, bouncing ? arena.data().abilities.bouncingBullet.bouncingCount : 1);
    }
}

TEST(AbilityHits, ADeathBombDamagesEachRegularEnemyNearOnceAndNoBoss) {
    EnemyArena arena;
    AbilitesSystem::Instance()->ChooseAbility(AbilityType::DeathBomb);
    AbilitesSystem::Instance()->ChooseAbility(AbilityType::DeathBomb);  // a second level: still one blast
    // The first enemy is the one that dies. Two others stand 0.6 away on either side, and the last
    // is 6 away.
    std::vector<Target> cluster = StandingRow(arena, {2.0f, 2.6f, 1.4f, 8.0f}, -2.0f);
    GameObject* bossObject = arena.world().CreateObject("Boss");
    bossObject->SetTag(Tag::Boss);
    // Only 0.3 from the blast's centre, nearer than the enemies that get hurt, so distance can't
    // be what spares the boss.
    bossObject->transform().SetPosition({2.3f, -2.0f, 0});
    BoxCollider2D* box = bossObject->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1, 1};
    bossObject->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    CountingBoss* boss = bossObject->AddComponent<CountingBoss>();
    // Read before the kill, so the expected damage is the gun's value at the time of the blast.
    const int gunDamage = TrainController::Instance()->gun->currentInfo.damage;

    BaseEnemy* dying = cluster[0].enemy;
    // Damage equal to the remaining health kills it through the normal path, which sets off the
    // bomb.
    dying->TakeDamage(dying->currentHp, false);
    arena.game().RunFor(1.5f);
    // Two levels were chosen, so a second blast would show here as twice the gun's damage.
    EXPECT_EQ(cluster[1].Lost(), gunDamage) << "near: one hit of the gun's damage";
    EXPECT_EQ(cluster[2].Lost(), gunDamage);
    EXPECT_EQ(cluster[3].Lost(), 0) << "out of reach";
    EXPECT_EQ(boss->hits, 0) << "bosses are not touched";
}
