#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Tag.h"
#include "enemies/EnemyArena.h"
#include "enemies/EnemyBullet.h"
#include "enemies/RangedEnemy.h"
#include "enemies/RangedFlyEnemy.h"
#include "enemies/RangedGroundEnemy.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "pooling/EnemyBulletActivePooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"

using namespace rg;
using rgtest::EnemyArena;

namespace {

constexpr float kFrame = 1.0f / 60;

// The ring point of spawn point `index` with no scatter: the train's attack point moved by
// `attackRange` towards the spawn point.
Vec3 RingPoint(const RangedEnemyDef& def, int index, bool ground) {
    TrainController& train = *TrainController::Instance();
    const Vec3 d =
        (EnemySpawner::Instance()->SpawnPosition(index) - train.transform().position()).Normalized();
    Vec3 q = train.attackPoint->transform().TransformPoint(d * def.attackRange);
    if (ground) return {q.x, std::min(q.y, def.posHighest), 0};
    return q * EnemySpawner::Instance()->PercentDir(index);
}

// Watches track `track` of the enemy for attack animations starting; returns their start times.
struct AttackWatch {
    const BaseEnemy* enemy;
    int track;
    std::string attack;
    bool was = false;
    float lastTime = 0;
    std::vector<float> starts;
    void Sample(float now) {
        const TrackEntry* e = enemy->skeleton->state().current(track);
        const bool is = e && e->name() == attack;
        if (is && (!was || e->trackTime() < lastTime)) starts.push_back(now);
        was = is;
        lastTime = is ? e->trackTime() : 0;
    }
};

}  // namespace

TEST(RangedEnemy, FromPointFiveOnTheRingFourSixEightItShootsFromFiveThenMovesOnToSix) {
    EnemyArena arena;
    RangedEnemyDef& def = arena.data().enemies.spiderCreep2;
    def.hourPosLoop = {4, 6, 8};
    def.attackDurrationTime = 2;
    def.delayAttackTime = 0.5f;
    def.moveRange = 0;  // no scatter: the points can be checked exactly
    def.posHighest = 10;
    auto& e = static_cast<RangedGroundEnemy&>(*arena.Spawn(EnemyName::SpiderCreep2, 5));
    AttackWatch shots{&e, 1, def.attackAnim};

    // The approach ends at the point of index 5; the index drops to 4 and the ring moves it on to 6.
    ASSERT_TRUE(arena.RunUntil([&] { return e.isAttacking; }, 10));
    const float phaseStart = arena.now();
    EXPECT_LT(Vec3::Distance(e.transform().position(), RingPoint(def, 5, true)), 1e-3f);
    EXPECT_EQ(e.spawnIndex, 6);

    // Shots start at 0 and 1.033 s of the phase; the one due at 2.066 s is cancelled by the end at 2 s.
    shots.Sample(arena.now());
    ASSERT_TRUE(arena.RunUntil(
        [&] {
            shots.Sample(arena.now());
            return !e.isAttacking;
        },
        5));
    EXPECT_NEAR(arena.now() - phaseStart, def.attackDurrationTime, 2 * kFrame);
    ASSERT_EQ(shots.starts.size(), 2u);
    EXPECT_NEAR(shots.starts[0] - phaseStart, 0, kFrame);
    EXPECT_NEAR(shots.starts[1] - phaseStart, def.delayAttackTime + 0.533f, 2 * kFrame);
    arena.game().RunFor(0.3f);
    shots.Sample(arena.now());
    EXPECT_EQ(shots.starts.size(), 2u) << "no shot after the phase";

    // The move to the point of index 6 takes moveDurrationTime; the next phase moves the ring on to 8.
    ASSERT_TRUE(arena.RunUntil([&] { return e.isAttacking; }, 5));
    // (a tween first moves on the update after the one that made it)
    EXPECT_NEAR(arena.now() - phaseStart, def.attackDurrationTime + def.moveDurrationTime, 3 * kFrame);
    EXPECT_LT(Vec3::Distance(e.transform().position(), RingPoint(def, 6, true)), 1e-3f);
    EXPECT_EQ(e.spawnIndex, 8);
}

TEST(RangedEnemy, RingsWrapAroundAndGroundShootersStayBelowTheirHighestPoint) {
    EnemyArena arena;
    RangedEnemyDef& def = arena.data().enemies.spiderCreep2;
    def.hourPosLoop = {2, 3};
    def.moveRange = 0;
    def.posHighest = -2.5f;
    auto& e = static_cast<RangedGroundEnemy&>(*arena.Spawn(EnemyName::SpiderCreep2, 3));
    ASSERT_TRUE(arena.RunUntil([&] { return e.isAttacking; }, 10));
    EXPECT_EQ(e.spawnIndex, 3) << "3 is odd: shoots as 2, and the ring goes on to 3";
    EXPECT_NEAR(e.transform().position().y, -2.5f, 1e-4f);
    ASSERT_TRUE(arena.RunUntil([&] { return !e.isAttacking; }, 5));
    ASSERT_TRUE(arena.RunUntil([&] { return e.isAttacking; }, 5));
    EXPECT_EQ(e.spawnIndex, 2) << "after the last entry comes the first";
}

TEST(RangedEnemy, AFlyingShooterScalesItsRingPointAndFiresFromItsMuzzleAtTheTrain) {
    EnemyArena arena;
    RangedEnemyDef& def = arena.data().enemies.batCreep;
    def.moveRange = 0;
    auto& e = static_cast<RangedFlyEnemy&>(*arena.Spawn(EnemyName::BatCreep, 7));
    ASSERT_TRUE(arena.RunUntil([&] { return e.isAttacking; }, 10));
    EXPECT_LT(Vec3::Distance(e.transform().position(), RingPoint(def, 7, false)), 1e-3f);

    // The shot leaves on the animation's "Attack" event, turned towards the train's position.
    EnemyBulletActivePooling& bullets = *ObjectPooling::Instance()->enemyBulletFxPooling;
    auto flying = [&] {
        std::vector<BaseBullet*> out;
        for (auto& [key, sub] : bullets.poolingDicts)
            for (auto& b : sub->pools)
                if (b && b->gameObject().activeInHierarchy()) out.push_back(b.get());
        return out;
    };
    ASSERT_TRUE(arena.RunUntil([&] { return !flying().empty(); }, 2));
    BaseBullet& shot = *flying().front();
    EXPECT_EQ(shot.damage, e.currentDamage);
    const Vec3 self = e.transform().position();
    const Vec3 train = TrainController::Instance()->transform().position();
    const float expected = std::atan2(train.y - self.y, train.x - self.x) * 57.29578f;
    EXPECT_NEAR(shot.transform().eulerAngles().z, expected, 0.01f);
    EXPECT_LT(Vec3::Distance(shot.transform().position(), e.spawnBulletPos->transform().position()), 0.3f);
}

// Both shooters wait for their skeleton's attack animation between shots, however long it is authored.
TEST(RangedEnemy, ShotsAreSpacedByTheAttackAnimationsAuthoredLength) {
    struct Case {
        EnemyName kind;
        const char* skeleton;
        int track;
        int spawnIndex;
    } cases[] = {{EnemyName::SpiderCreep2, "SpiderCreep2", 1, 5}, {EnemyName::BatCreep, "BatCreep", 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skeleton);
        EnemyArena arena;
        RangedEnemyDef& def =
            c.kind == EnemyName::BatCreep ? arena.data().enemies.batCreep : arena.data().enemies.spiderCreep2;
        def.attackDurrationTime = 3;
        def.delayAttackTime = 0.25f;
        SkeletonData slow = *arena.world().skeletons().library().Find(c.skeleton);
        for (SkeletonClip& clip : slow.animations)
            if (clip.name == def.attackAnim) clip.duration = 0.9f;
        arena.world().skeletons().library().Add(slow);
        auto& e = static_cast<RangedEnemy&>(*arena.Spawn(c.kind, c.spawnIndex));
        EXPECT_FLOAT_EQ(e.ShotAnimationTime(), 0.9f);
        AttackWatch shots{&e, c.track, def.attackAnim};
        ASSERT_TRUE(arena.RunUntil([&] { return e.isAttacking; }, 10));
        ASSERT_TRUE(arena.RunUntil(
            [&] {
                shots.Sample(arena.now());
                return shots.starts.size() >= 3;
            },
            3));
        EXPECT_NEAR(shots.starts[1] - shots.starts[0], 0.25f + 0.9f, 2 * kFrame);
        EXPECT_NEAR(shots.starts[2] - shots.starts[1], 0.25f + 0.9f, 2 * kFrame);
    }
}

TEST(EnemyBullets, HurtTheTrainOnContactAndCancelOutWithAPlayersBullet) {
    EnemyArena arena;
    World& world = arena.world();
    TrainController& train = *TrainController::Instance();
    // The train's hit box comes with the train's side of the scene; stand one in if it is not there.
    bool hasHitBox = false;
    for (BoxCollider2D* box : world.FindObjectsOfType<BoxCollider2D>())
        hasHitBox = hasHitBox || box->gameObject().CompareTag(Tag::Train);
    if (!hasHitBox) {
        GameObject* o = world.CreateObject("TrainHitBox", &train.transform());
        o->SetTag(Tag::Train);
        BoxCollider2D* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {4, 2.5f};
        box->offset = {0, 1};
    }
    EnemyBulletActivePooling& pool = *ObjectPooling::Instance()->enemyBulletFxPooling;
    const int kind = static_cast<int>(EnemyBulletFx::SpiderCreep2);
    const Vec3 trainAt = train.transform().position() + Vec3{0, 1, 0};

    // A shot from the right flies left into the train.
    int hp = EnemyArena::TrainHp();
    BaseBullet* shot = pool.Show(kind, trainAt + Vec3{6, 0, 0}, {0, 0, 180}, 7, 0, 1);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(arena.RunUntil([&] { return !shot->gameObject().activeSelf(); }, 3));
    EXPECT_EQ(EnemyArena::TrainHp(), hp - 7);

    // One meeting a player's bullet on the way: both go, the train is not hurt.
    hp = EnemyArena::TrainHp();
    shot = pool.Show(kind, trainAt + Vec3{6, 0, 0}, {0, 0, 180}, 7, 0, 1);
    BaseBullet* mine = nullptr;
    PlayerBulletActivePooling* players = ObjectPooling::Instance()->playerBulletPooling.get();
    for (int gun = 1; players && !mine && gun < 8; ++gun) {
        if (!players->ExistMiniTemplate(gun)) continue;
        mine = players->Show(gun, trainAt + Vec3{3, 0, 0}, {0, 0, 0}, 10, 0, 0);
        // The gun's bullets may fly along their negative right axis: point it at the enemy bullet.
        if (mine && mine->dirBullet() < 0) mine->transform().SetEulerAngles({0, 0, 180});
    }
    if (!mine) {  // no player bullets in this scene yet: a plain bullet tagged as one
        static BulletDef def{"TestPlayerBullet", 10, 1, 0};
        GameObject* o = world.CreateObject("PlayerBullet");
        o->SetTag(Tag::CharacterBullet);
        o->transform().SetPosition(trainAt + Vec3{3, 0, 0});
        Rigidbody2D* body = o->AddComponent<Rigidbody2D>();
        body->bodyType = RigidbodyType2D::Kinematic;
        o->AddComponent<CircleCollider2D>()->isTrigger = true;
        mine = o->AddComponent<BaseBullet>();
        mine->def = &def;
        mine->rb = body;
    }
    ASSERT_TRUE(arena.RunUntil([&] { return !shot->gameObject().activeSelf(); }, 3));
    EXPECT_FALSE(mine->gameObject().activeSelf()) << "the player's bullet went too";
    arena.game().RunFor(1);
    EXPECT_EQ(EnemyArena::TrainHp(), hp);
}
