#include "enemies/RangedFlyEnemy.h"

#include "audio/SoundManager.h"
#include "core/Tag.h"
#include "enemies/LocalTarget.h"
#include "level/EnemySpawner.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

namespace {
// Every shot waits this long on top of `delayAttackTime` (the length of the attack animation).
constexpr float kShotAnimationTime = 0.533f;

void Play(SingleSoundFx sound) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySingleSoundFx(sound, false);
}
}  // namespace

void RangedFlyEnemy::Awake() {
    BaseEnemy::Awake();
    attackLoopId_ = TweenKey("AttackLoop");
}

void RangedFlyEnemy::Start() {
    if (!skeleton) return;
    skeleton->state().OnEvent(
        [this](TrackEntry& entry, const SkeletonEvent& e) { HandleAnimationStateEvent(entry, e); });
}

void RangedFlyEnemy::OnDisable() {
    BaseEnemy::OnDisable();
    world().tweens().Kill(TweenId(gameObject().GetInstanceID()));
    world().tweens().Kill(TweenId(attackLoopId_));
    isAttacking = false;
}

void RangedFlyEnemy::StartMove(int spawnIndexIn, float damageRate, float hpRate) {
    BaseEnemy::StartMove(spawnIndexIn, damageRate, hpRate);
    MoveToTarget();
}

Vec3 RangedFlyEnemy::TargetMove() const {
    EnemySpawner* spawner = EnemySpawner::Instance();
    const float percent = spawner ? spawner->PercentDir(spawnIndex) : 1;
    return RingPoint(ranged->attackRange, ranged->moveRange) * percent;
}

void RangedFlyEnemy::MoveToTarget() {
    world()
        .tweens()
        .MoveLocal(transform(), LocalTarget(transform(), TargetMove()), def->speedMove)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetId(TweenId(gameObject().GetInstanceID()))
        .OnComplete([this] {
            if (spawnIndex % 2 != 0) spawnIndex -= 1;
            Attack(&RangedFlyEnemy::MoveToContinuePoint);
        });
}

void RangedFlyEnemy::Attack(void (RangedFlyEnemy::*completeCallback)()) {
    isAttacking = true;
    AttackWithDelay();
    spawnIndex = NextOnRing(ranged->hourPosLoop, spawnIndex);
    world()
        .tweens()
        .DelayedCall(ranged->attackDurrationTime,
                     [this, completeCallback] {
                         attackLoop_.Kill();  // the "AttackLoop" tween
                         isAttacking = false;
                         SetAnim(def->moveAnim, true);
                         (this->*completeCallback)();
                     })
        .SetId(TweenId(gameObject().GetInstanceID()))
        .SetLink(life());
}

void RangedFlyEnemy::AttackWithDelay() {
    SetAnim(def->attackAnim, false);
    AddAnim(def->moveAnim, true);
    if (!isAttacking) return;
    attackLoop_ =
        world()
            .tweens()
            .DelayedCall(ranged->delayAttackTime + kShotAnimationTime, [this] { AttackWithDelay(); })
            .SetId(TweenId(attackLoopId_))
            .SetLink(life());
}

void RangedFlyEnemy::SpawnBullet() {
    Play(SingleSoundFx::BatCreepAttack);
    const Vec3 muzzle = spawnBulletPos ? spawnBulletPos->transform().position() : transform().position();
    ShootAtTrain(ranged->enemyBulletFx, muzzle);
}

void RangedFlyEnemy::HandleAnimationStateEvent(TrackEntry&, const SkeletonEvent& e) {
    if (e.name == "Attack") SpawnBullet();
}

void RangedFlyEnemy::MoveToContinuePoint() {
    // The tweening library's default ease, unlike the ground shooter's linear walk.
    world()
        .tweens()
        .MoveLocal(transform(), LocalTarget(transform(), TargetMove()), ranged->moveDurrationTime)
        .SetId(TweenId(gameObject().GetInstanceID()))
        .OnComplete([this] { Attack(&RangedFlyEnemy::MoveToContinuePoint); });
}

void RangedFlyEnemy::TriggerEnter(Collider2D& collision) {
    if (!collision.gameObject().CompareTag(Tag::HeadGate)) return;
    Log::Message("In HeadGate");
    sortingGroup = "Fx";
}

void RangedFlyEnemy::TriggerExit(Collider2D& collision) {
    if (!collision.gameObject().CompareTag(Tag::HeadGate)) return;
    sortingGroup = "GamePlay";
    Log::Message("OUt HeadGate");
}

void RangedFlyEnemy::PlaySoundHit() {
    Play(SingleSoundFx::BatCreepTakeDamage);
}

void RangedFlyEnemy::PlaySoundDeath() {
    Play(SingleSoundFx::BatCreepDeath);
}

}  // namespace rg
