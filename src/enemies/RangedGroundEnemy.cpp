#include "enemies/RangedGroundEnemy.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "enemies/LocalTarget.h"
#include "level/LevelManager.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

namespace {
// Every shot waits this long on top of `delayAttackTime` (the length of the attack animation).
constexpr float kShotAnimationTime = 0.533f;
constexpr float kClearShotTrackMix = 0.2f;
const char kTrainStopKey = 0;  // identifies this class's train-stop listener on the bus

void Play(SingleSoundFx sound) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySingleSoundFx(sound, false);
}
bool TrainStandsBeforeGate() {
    LevelManager* level = LevelManager::Instance();
    return level && level->isTrainMovedToBeforeGate;
}
}  // namespace

void RangedGroundEnemy::Awake() {
    BaseEnemy::Awake();
    attackLoopId_ = TweenKey("AttackLoop");
    _OnTrainStopMove = EventCallback(this, &kTrainStopKey, [this](const std::any&) { OnTrainStopMove(); });
}

void RangedGroundEnemy::Start() {
    if (!skeleton) return;
    skeleton->state().OnEvent(
        [this](TrackEntry& entry, const SkeletonEvent& e) { HandleAnimationStateEvent(entry, e); });
}

void RangedGroundEnemy::OnEnable() {
    BaseEnemy::OnEnable();
    RegisterEventTrainStopMove();
}

void RangedGroundEnemy::OnDisable() {
    BaseEnemy::OnDisable();
    world().tweens().Kill(TweenId(gameObject().GetInstanceID()));
    world().tweens().Kill(TweenId(attackLoopId_));
    // A shot still on its track would otherwise fire in the next life.
    if (skeleton) skeleton->state().ClearTrack(1);
    isAttacking = isMovingFollowTrain = false;
    EventDispatcher::RemoveListener(this, EventID::TrainStopMove, _OnTrainStopMove);
}

void RangedGroundEnemy::StartMove(int spawnIndexIn, float damageRate, float hpRate) {
    BaseEnemy::StartMove(spawnIndexIn, damageRate, hpRate);
    MoveToTarget();
}

Vec3 RangedGroundEnemy::TargetMove() const {
    const Vec3 q = RingPoint(ranged->attackRange, ranged->moveRange);
    return {q.x, std::min(q.y, ranged->posHighest), 0};
}

void RangedGroundEnemy::MoveToTarget() {
    SetAnim(def->moveAnim, true);
    world()
        .tweens()
        .MoveLocal(transform(), LocalTarget(transform(), TargetMove()), def->speedMove)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetId(TweenId(gameObject().GetInstanceID()))
        .OnComplete([this] {
            if (spawnIndex % 2 != 0) spawnIndex -= 1;
            Attack(&RangedGroundEnemy::MoveToContinuePoint);
        });
}

void RangedGroundEnemy::Attack(void (RangedGroundEnemy::*completeCallback)()) {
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

void RangedGroundEnemy::AttackWithDelay() {
    SetAnimAttack();
    if (TrainStandsBeforeGate()) {
        if (skeleton) skeleton->state().AddAnimation(0, def->idleAnim, true, 0);
    } else {
        AddAnim(def->moveAnim, true);
        isMovingFollowTrain = true;
    }
    if (!isAttacking) return;
    attackLoop_ =
        world()
            .tweens()
            .DelayedCall(ranged->delayAttackTime + kShotAnimationTime, [this] { AttackWithDelay(); })
            .SetId(TweenId(attackLoopId_))
            .SetLink(life());
}

void RangedGroundEnemy::SetAnimAttack() {
    if (TrainStandsBeforeGate()) {
        SetAnim(0, ranged->attack2Anim, false);
        return;
    }
    TrackEntryRef entry = SetAnim(1, def->attackAnim, false);
    if (!entry) return;
    const uint32_t life = lifeId();
    entry->onComplete = [this, life](TrackEntry&) {
        if (life == lifeId() && skeleton) skeleton->state().SetEmptyAnimation(1, kClearShotTrackMix);
    };
}

void RangedGroundEnemy::SpawnBullet() {
    Play(SingleSoundFx::SpiderCreep2Attack);
    const Vec3 muzzle = spawnBulletPos ? spawnBulletPos->transform().position() : transform().position();
    ShootAtTrain(ranged->enemyBulletFx, muzzle);
}

void RangedGroundEnemy::HandleAnimationStateEvent(TrackEntry&, const SkeletonEvent& e) {
    if (e.name == "Attack") SpawnBullet();
}

void RangedGroundEnemy::RegisterEventTrainStopMove() {
    EventDispatcher::RemoveListener(this, EventID::TrainStopMove, _OnTrainStopMove);
    EventDispatcher::RegisterListener(this, EventID::TrainStopMove, _OnTrainStopMove);
}

void RangedGroundEnemy::OnTrainStopMove() {
    if (isMovingFollowTrain) SetAnim(def->idleAnim, true);
}

void RangedGroundEnemy::MoveToContinuePoint() {
    const Vec3 target = TargetMove();
    SetAnim(def->moveAnim, true);
    isMovingFollowTrain = false;
    world()
        .tweens()
        .MoveLocal(transform(), LocalTarget(transform(), target), ranged->moveDurrationTime)
        .SetEase(Ease::Linear)
        .SetId(TweenId(gameObject().GetInstanceID()))
        .OnComplete([this] { Attack(&RangedGroundEnemy::MoveToContinuePoint); });
}

void RangedGroundEnemy::PlaySoundHit() {
    Play(SingleSoundFx::SpiderCreep2TakeDamage);
}

void RangedGroundEnemy::PlaySoundDeath() {
    Play(SingleSoundFx::SpiderCreep2Death);
}

}  // namespace rg
