/*
 * Runs the walker's attack cycle as a chain in which each step's completion callback starts the
 * next. Every move and the wait before a new dash share the tween id `moveToTargetId_`, so one
 * Kill cancels whichever of them is pending; the train-stop handler and OnDisable rely on this.
 * The step from attack to retreat hangs on the attack animation's completion instead, guarded by
 * the life id. OnEnable only schedules the start: the attack spot is chosen in OnActivated, after
 * `startDelay`.
 */
#include "enemies/MeleeGroundEnemy.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "enemies/LocalTarget.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "train/TrainController.h"

namespace rg {

namespace {
const char kTrainStopKey = 0;  // identifies this class's train-stop listener on the bus

void Play(SingleSoundFx sound) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySingleSoundFx(sound, false);
}
}  // namespace

void MeleeGroundEnemy::Awake() {
    BaseEnemy::Awake();
    moveToTargetId_ = TweenKey("MoveToTarget");
    // Captures only `this`, so copies of it on the bus stay inline.
    _OnTrainStopMove = EventCallback(this, &kTrainStopKey, [this](const std::any&) { OnTrainStopMove(); });
}

void MeleeGroundEnemy::Start() {
    // Without a skeleton no animation event arrives, so HandleAnimationEvent, where the damage is
    // dealt, is not reached from here.
    if (!skeleton) return;
    skeleton->state().OnEvent([this](TrackEntry&, const SkeletonEvent& e) { HandleAnimationEvent(e.name); });
}

void MeleeGroundEnemy::OnEnable() {
    BaseEnemy::OnEnable();
    isAttackInPlace_ = false;
    isActivated_ = false;
    // Listening begins before the start delay is over, so a stop can arrive while `offsetTrain` is
    // not drawn yet; OnTrainStopMove checks `isActivated_` for that.
    RegisterEventTrainStopMove();
    const uint32_t life = lifeId();
    // Targets the transform so that a death within the delay takes it along.
    world()
        .tweens()
        .DelayedCall(melee->startDelay,
                     [this, life] {
                         // The object is reused, so a delay begun in an earlier life must not
                         // start the present one.
                         if (life == lifeId()) OnActivated();
                     })
        .SetTarget(&transform())
        .SetLink(this->life());
}

void MeleeGroundEnemy::OnActivated() {
    isActivated_ = true;
    TrainController* train = TrainController::Instance();
    // Low spawn indices aim at the train object itself; for the others `attackTrain` stays as it
    // is and only the offset range differs.
    if (spawnIndex <= melee->lastSideSpawnIndex) {
        attackTrain = train ? &train->gameObject() : nullptr;
        offsetTrain = OffsetTrainSide();
    } else {
        offsetTrain = OffsetTrainTrail();
    }
    if (skeleton) {
        const Vec3 target = (attackTrain ? attackTrain->transform().position() : Vec3{}) + offsetTrain;
        const Vec3 d = Normalise(target - transform().position());
        // The body tilts by only 40% of the real direction: a target at 45 degrees gives 45 / 2.5
        // = 18.
        const float angle = std::atan2(d.y, d.x) * math::kRad2Deg / 2.5f;
        skeleton->transform().SetEulerAngles({0, 0, angle});
    }
    MoveToTrainToAttack();
    // A life that ended between retreat and creep leaves the skeleton slowed, so the normal speed
    // is restored here.
    if (skeleton) skeleton->timeScale = 1;
}

void MeleeGroundEnemy::OnDisable() {
    BaseEnemy::OnDisable();
    EventDispatcher::RemoveListener(this, EventID::TrainStopMove, _OnTrainStopMove);
    // Drops the pending move or wait together with its callback; otherwise the cycle would go on
    // while the enemy is disabled.
    world().tweens().Kill(TweenId(moveToTargetId_));
}

Vec3 MeleeGroundEnemy::OffsetTrainSide() const {
    Random& r = world().random();
    return {r.Range(melee->minMaxXOffsetSide.x, melee->minMaxXOffsetSide.y),
            r.Range(melee->minMaxYOffsetSide.x, melee->minMaxYOffsetSide.y), 0};
}

Vec3 MeleeGroundEnemy::OffsetTrainTrail() const {
    Random& r = world().random();
    return {r.Range(melee->minMaxXOffsetTrail.x, melee->minMaxXOffsetTrail.y),
            r.Range(melee->minMaxYOffsetTrail.x, melee->minMaxYOffsetTrail.y), 0};
}

// The speed is fixed, not the duration: `speedMove` 5 with `percentSpeed` 0.2 covers 1 local unit
// per second, however far the target. It does not cancel an earlier move, so call it from a
// finished step or after killing `moveToTargetId_`.
void MeleeGroundEnemy::MoveToTarget(Vec3 targetPos, void (MeleeGroundEnemy::*completeAction)(),
                                    float percentSpeed) {
    world()
        .tweens()
        .MoveLocal(transform(), LocalTarget(transform(), targetPos), def->speedMove * percentSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetId(TweenId(moveToTargetId_))
        .OnComplete([this, completeAction] { (this->*completeAction)(); });
}

// The target's position is read once, as the dash begins, and is not followed afterwards. The
// offset from OnActivated is reused, so successive dashes aim at the same spot relative to the
// target.
void MeleeGroundEnemy::MoveToTrainToAttack() {
    const Vec3 base = attackTrain ? attackTrain->transform().position() : Vec3{};
    MoveToTarget(base + offsetTrain, &MeleeGroundEnemy::Attack, 1);
}

void MeleeGroundEnemy::Attack() {
    LevelManager* level = LevelManager::Instance();
    if (level && level->isTrainMovedToBeforeGate) {
        isAttackInPlace_ = true;
        // The looping animation gets no completion callback, so the cycle ends here while each
        // loop's "Attack" event still deals damage.
        SetAnim(melee->attackNotMoveAnim, true);
        return;
    }
    TrackEntryRef entry = SetAnim(def->attackAnim, false);
    // Queued behind the attack, so the walk is already lined up when the retreat begins.
    AddAnim(def->moveAnim, true);
    if (!entry) return;
    const uint32_t life = lifeId();
    entry->onComplete = [this, life](TrackEntry&) {
        // An attack cut short by the stop before a gate, or one of an earlier life, ends nothing.
        if (life != lifeId() || isAttackInPlace_) return;
        ChangeSpeedAnim(melee->retreatAnimSpeed, Ease::InBack);
        MoveBackward();
    };
}

void MeleeGroundEnemy::ChangeSpeedAnim(float target, Ease ease) {
    if (!skeleton) return;
    SkeletonAnimation* body = skeleton.get();
    // The setters hold a raw pointer to the skeleton, hence the link to the skeleton's own life.
    // The tween does not carry `moveToTargetId_`, so cancelling a move leaves the speed change
    // running.
    world()
        .tweens()
        .To([body] { return body->timeScale; }, [body](float v) { body->timeScale = v; }, target,
            melee->animSpeedTweenTime)
        .SetEase(ease)
        .SetTarget(&transform())
        .SetLink(body->life());
}

void MeleeGroundEnemy::MoveBackward() {
    // Kept in a field because the creep forward is limited by the length of this retreat.
    backwardX = world().random().Range(melee->minBackwardX, melee->maxBackwardX);
    const Vec3 p = transform().position();
    MoveToTarget({p.x - backwardX, p.y, p.z}, &MeleeGroundEnemy::AfterBackward, 1);
}

void MeleeGroundEnemy::AfterBackward() {
    // Starting no further tween is what ends the cycle for a dead enemy or one with
    // `isTriggerExited` set.
    if (currentHp <= 0 || isTriggerExited) return;
    SetAnim(def->moveAnim, true);
    MoveToOnceDistanceToWaitAttack();
}

void MeleeGroundEnemy::MoveToOnceDistanceToWaitAttack() {
    // The upper limit scales with the retreat: after 4 units back, a `maxPercentForwardX` of 0.5
    // allows at most 2 forward.
    const float dx = world().random().Range(melee->minForwardX, melee->maxPercentForwardX * backwardX);
    const Vec3 p = transform().position();
    MoveToTarget({p.x + dx, p.y, p.z}, &MeleeGroundEnemy::AfterForward, melee->creepSpeedPercent);
}

void MeleeGroundEnemy::AfterForward() {
    ChangeSpeedAnim(1, Ease::OutBack);
    // The wait uses the movement id, so a train stop cancels it just as it cancels a move.
    world()
        .tweens()
        .DelayedCall(melee->delayToAttack,
                     [this] {
                         Log::Message("Delay success -> Move to attack");
                         MoveToTrainToAttack();
                     })
        .SetId(TweenId(moveToTargetId_))
        .SetLink(life());
}

void MeleeGroundEnemy::HandleAnimationEvent(const std::string& eventName) {
    if (eventName != "Attack") return;
    Play(SingleSoundFx::SpiderCreepAttackTrain);
    if (TrainController* train = TrainController::Instance())
        train->TakeDamage(currentDamage, false, def ? std::string_view(def->name) : std::string_view());
    ObjectPooling* pools = ObjectPooling::Instance();
    if (pools && pools->enemyMeleeAttackFxPooling) {
        const Vec3 at = footTransform ? footTransform->transform().position() : transform().position();
        pools->enemyMeleeAttackFxPooling->Show(static_cast<int>(melee->enemyMeleeAttackFx), at);
    }
}

void MeleeGroundEnemy::RegisterEventTrainStopMove() {
    // Removing first keeps a single registration even if the listener is still on the bus.
    EventDispatcher::RemoveListener(this, EventID::TrainStopMove, _OnTrainStopMove);
    EventDispatcher::RegisterListener(this, EventID::TrainStopMove, _OnTrainStopMove);
}

void MeleeGroundEnemy::OnTrainStopMove() {
    isTrainStopMove = true;
    // Before its start the enemy has no attack spot yet; its first dash will see the gate flag.
    if (!isActivated_) return;
    // The cancelled step must not call its successor beside the new dash, which ends in Attack and
    // there finds the gate flag.
    world().tweens().Kill(TweenId(moveToTargetId_));
    MoveToTrainToAttack();
}

void MeleeGroundEnemy::PlaySoundHit() {
    Play(SingleSoundFx::SpiderCreepTakeDamage);
}

void MeleeGroundEnemy::PlaySoundDeath() {
    Play(SingleSoundFx::SpiderCreepDeath);
}

}  // namespace rg
