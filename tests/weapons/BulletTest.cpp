/*
 * Follows bullets from release to end: the critical draw, the damage of each hit, the edges and
 * targets that stop them, and the abilities that change them between hits. Most tests build a
 * fresh PlayerCombat scene, release a bullet through the gun or straight from a pool, and step the
 * game until a condition holds. GunBullet fills the gun's currentInfo before it fires, because a
 * bullet takes its numbers at release. BossAt supplies a target that records hits, so a test can
 * read the exact damage, critical flag and number of hits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "abilities/AbilityData.h"
#include "bosses/BaseBoss.h"
#include "core/Tag.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/EnemySpawner.h"
#include "level/LevelData.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/World.h"
#include "pooling/BulletActivePooling.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseGun.h"
#include "weapons/Bullet.h"
#include "weapons/PlayerCombat.h"

using namespace rg;
using rgtest::PlayerCombat;

namespace {

// A boss that keeps every hit it takes.
class RecordingBoss : public BaseBoss {
public:
    struct Hit {
        int damage;
        bool crit;
    };
    std::vector<Hit> hits;
    // Only records: no health is taken off here, so the boss survives any damage and a second hit
    // would show up as a second entry.
    void TakeDamage(int damageHit, bool isHasCrit) override { hits.push_back({damageHit, isHasCrit}); }
};

// Builds a target from the tag, a circle collider and the recording component alone, with no level
// or spawner involved.
RecordingBoss* BossAt(World& world, Vec3 at) {
    GameObject* o = world.CreateObject("Boss");
    o->SetTag(Tag::Boss);
    o->transform().SetPosition(at);
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    return o->AddComponent<RecordingBoss>();
}

// A released gun bullet flying right from the gun.
BaseBullet* GunBullet(PlayerCombat& s, int damage, float critPercent, float damageCritPercent) {
    BaseGun& gun = s.Gun();
    // These go into the working copy, and must be written before Fire, since a bullet already
    // released keeps the values it was given.
    gun.currentInfo.damage = damage;
    gun.currentInfo.critPercent = critPercent;
    gun.currentInfo.damageCritPercent = damageCritPercent;
    gun.Fire();
    std::vector<BaseBullet*> live = s.LiveBullets();
    // The newest bullet is the last in the list. Null means that the volley released nothing,
    // which is why callers assert the pointer before using it.
    return live.empty() ? nullptr : live.back();
}

}  // namespace

TEST(Bullet, TheCriticalDrawHasNinetyNineValues) {
    struct Case {
        float chance;
        // Both bounds are inclusive and leave room for chance. At 98 the mean is 10000 x 98/99,
        // about 9899, while 98 in 100 would give about 9800 and fall below the minimum. At 10.5
        // the mean is 10000 x 10/99 x 1/2, about 505.
        int minHits;  // out of 10000 draws
        int maxHits;
    } cases[] = {
        {99, 10000, 10000},  // 99 and above: always
        {0.5f, 0, 0},        // the whole part 0 can never be drawn
        {98, 9850, 9950},    // misses only on 99: about 1 in 99, where 1..100 would miss 2 in 100
        {10.5f, 400, 620},   // 10 in 99, then one half
    };
    PlayerCombat s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        int hits = 0;
        for (int i = 0; i < 10000; ++i)
            hits += BaseBullet::CanHitCrit(c.chance);
        EXPECT_GE(hits, c.minHits);
        EXPECT_LE(hits, c.maxHits);
    }
}

TEST(Bullet, ACriticalHitAddsItsShareRoundedToEven) {
    PlayerCombat s;
    // A chance of 100 lies in the range that always hits, so the result does not depend on luck.
    // The rounded share is added to the base: 15 + 8 = 23.
    BaseBullet* b = GunBullet(s, 15, 100, 0.5f);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->DameWithCrit(), 23);  // 7.5 rounds to the even 8
    EXPECT_TRUE(b->isHasCrit);
    b->SetInfo(15, 0, 0.5f);
    EXPECT_EQ(b->DameWithCrit(), 15);
    // The flag was true after the first hit, so this also shows that a plain hit does not inherit
    // it.
    EXPECT_FALSE(b->isHasCrit);
}

TEST(Bullet, PiercingChangesTheDamageAtEveryHit) {
    PlayerCombat s;
    BaseBullet* b = GunBullet(s, 10, 0, 0);
    ASSERT_TRUE(b);
    const Piercingshot pierce{-0.2f};
    std::vector<int> dealt;
    // Each hit takes 20 % off what the last one left, rounded to a whole number: 10 to 8, 6.4 to
    // 6, 4.8 to 5. Taking 20 % of the first damage every time would end at 4.
    for (int hit = 0; hit < 4; ++hit) {
        // The damage is read before the ability acts, so the first hit still deals the full 10.
        dealt.push_back(b->DameWithCrit());
        b->UpdatePiercingshotAbility(pierce);
    }
    EXPECT_EQ(dealt, (std::vector<int>{10, 8, 6, 5}));
}

TEST(Bullet, BulletsLeaveAtTheEdgesOfThePlayArea) {
    struct Case {
        const char* tag;
        bool leaves;
    } cases[] = {{Tag::Boundary, true}, {Tag::BoundaryDestroy, true}, {"Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A new scene for each tag keeps the edge of the previous case out of the bullet's way.
        PlayerCombat s;
        const float edgeX = s.GunPosition().x + 3;
        s.Edge(c.tag, edgeX);
        BaseBullet* b = GunBullet(s, 10, 0, 0);
        ASSERT_TRUE(b);
        // It flies right at its speed until it reaches the edge.
        ASSERT_TRUE(
            s.game.RunUntil([&] { return b->transform().position().x > edgeX + 0.5f || !b->isCanMove; }, 1));
        // The wait ends both when the bullet is half a unit past the edge and when it stops
        // moving, so these two checks tell the outcomes apart.
        EXPECT_EQ(!b->gameObject().activeSelf(), c.leaves);
        EXPECT_EQ(b->isCanMove, !c.leaves);
    }
}

TEST(Bullet, EachKindHurtsABossItMeetsAndEnds) {
    struct Case {
        const char* name;
        bool ally;
        // Selects the kind within its pool: the two ally bullets share one pool and differ only in
        // this key.
        int key;
    } cases[] = {
        {"the gun's bullet", false, 1}, {"the gunner's rifle bullet", true, 0}, {"a bazooka shell", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCombat s;
        const Vec3 from = s.GunPosition();
        RecordingBoss* boss = BossAt(s.game.world(), from + Vec3{3, 0, 0});
        ObjectPooling& pools = *ObjectPooling::Instance();
        PlayerBulletActivePooling& pool = c.ally ? *pools.impostorBulletPooling : *pools.playerBulletPooling;
        // Every kind flies right: the straight ones along their right axis times their sign.
        BaseBullet* b = pool.ShowAndReturn(c.key, from, {0, 0, 0}, 15, 100, 0.5f);
        ASSERT_TRUE(b);
        // A negative sign means flight against the right axis, so half a turn makes such a bullet
        // fly right like the others.
        if (b->dirBullet() < 0) b->transform().SetEulerAngles({0, 0, 180});
        // A speed of 0 means that the bullet has no drive of its own; the impulse is what carries
        // it to the boss.
        if (b->speedMove() == 0) b->rb->AddForce({9, 3}, ForceMode2D::Impulse);  // the shell is launched
        ASSERT_TRUE(s.game.RunUntil([&] { return !boss->hits.empty(); }, 2));
        ASSERT_EQ(boss->hits.size(), 1u);
        EXPECT_EQ(boss->hits[0].damage, 23);
        EXPECT_TRUE(boss->hits[0].crit);
        EXPECT_FALSE(b->gameObject().activeSelf()) << "no on-hit ability is taken, so it ends";
        // More steps after the hit show that the ended bullet does not strike again while it is
        // still where the boss stands.
        s.game.Step(10);
        EXPECT_EQ(boss->hits.size(), 1u);
    }
}

TEST(Bullet, AGunBulletHitShowsTheGunsImpact) {
    PlayerCombat s;
    RecordingBoss* boss = BossAt(s.game.world(), s.GunPosition() + Vec3{3, 0, 0});
    BaseBullet* b = GunBullet(s, 10, 0, 0);
    ASSERT_TRUE(b);
    ASSERT_TRUE(s.game.RunUntil([&] { return !boss->hits.empty(); }, 2));
    // Impacts are pooled by gun type, so the effect must appear in the sub-pool of the gun that
    // fired.
    EffectActivePooling* impacts =
        ObjectPooling::Instance()->playerImpactPooling->Sub(static_cast<int>(GunType::AF1));
    ASSERT_TRUE(impacts);
    EXPECT_EQ(impacts->activeCount(), 1u);
}

TEST(Bullet, AShellTurnsToFaceWhereItFlies) {
    PlayerCombat s;
    BaseBullet* b =
        ObjectPooling::Instance()->impostorBulletPooling->ShowAndReturn(1, {0, 0, 0}, {0, 0, 0}, 10, 0, 0);
    ASSERT_TRUE(b);
    // The launch points up at about 56 degrees and gravity then bends it down, so the facing has
    // to keep changing. Wrapping the difference makes 359 and -1 count as the same direction.
    b->rb->AddForce({4, 6}, ForceMode2D::Impulse);
    for (int frame = 0; frame < 40; ++frame) {
        s.game.Step();
        // A shell that has ended no longer turns, so the comparison stops there.
        if (!b->gameObject().activeSelf()) break;
        const Vec2 v = b->rb->velocity;
        EXPECT_NEAR(math::WrapAngle(b->transform().eulerAngles().z - math::AngleOf(v)), 0, 3)
            << "frame " << frame;
    }
}

TEST(Bullet, ABounceFliesAtAnotherLiveEnemyUntilItsHitsAreUsed) {
    struct Case {
        const char* name;
        int enemies;
        int activeAfterBounces;  // bounce calls the bullet survives
        // The call that ends the bullet changes the damage too: three calls give 10, 9, 8, 7, and
        // the single call with one enemy gives 9.
        int damage;              // after them, from 10 at -10 % a hit
    } cases[] = {
        {"bouncingCount 3: the first hit and two bounces", 3, 2, 7},
        {"with one enemy alive there is nothing to bounce to", 1, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerCombat s;
        LevelManager::Instance()->enemySpawnedCount = 1000;  // deaths here never end a turn
        for (int i = 0; i < c.enemies; ++i)
            EnemyPooling::Instance()->Show(Enemy(1, 1, 1, 1), EnemySpawner::Instance()->SpawnPosition(2 + i),
                                           2 + i);
        s.game.Step();
        // The cast gives null both for another kind of bullet and for no bullet at all; the
        // assertion catches either.
        auto* b = dynamic_cast<Bullet*>(GunBullet(s, 10, 0, 0));
        ASSERT_TRUE(b);
        LogCapture log;
        const BouncingBullet bounce{3, -0.1f};
        // Null at first, so that the first bounce may pick any enemy.
        const GameObject* previous = nullptr;
        for (int call = 1; call <= 3; ++call) {
            b->UpdateBouncingBulletAbility(bounce);
            if (call > c.activeAfterBounces) {
                EXPECT_FALSE(b->gameObject().activeSelf()) << "bounce " << call;
                break;
            }
            ASSERT_TRUE(b->gameObject().activeSelf()) << "bounce " << call;
            ASSERT_TRUE(b->oldEnemy);
            EXPECT_NE(b->oldEnemy.get(), previous) << "never the enemy of the last bounce";
            previous = b->oldEnemy.get();
            // The new velocity shows only after a step. Target and bullet may move during it,
            // hence the few degrees of tolerance.
            s.game.Step();
            const Vec2 toTarget = (b->oldEnemy->transform().position() - b->transform().position()).xy();
            EXPECT_NEAR(math::WrapAngle(math::AngleOf(b->rb->velocity) - math::AngleOf(toTarget)), 0, 5)
                << "it flies at its new target";
        }
        EXPECT_EQ(b->damage, c.damage);
        // Running out of bounces ends the bullet without this message; it belongs only to the case
        // with no second enemy.
        EXPECT_EQ(log.Contains("No enemies found!"), c.enemies < 2);
    }
}
