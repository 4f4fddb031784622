/*
 * Supplies the walking variant of the shooting cycle and adapts its animations to the train. While
 * the train travels, a shot plays on track 1, apart from track 0; before a gate the second attack
 * takes track 0 and idling is queued after it. `isMovingFollowTrain` links PlayShot to the stop
 * event: it tells whether the enemy is at a shooting point with the walk animation queued.
 */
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
    RangedEnemy::Awake();
    _OnTrainStopMove = EventCallback(this, &kTrainStopKey, [this](const std::any&) { OnTrainStopMove(); });
}

void RangedGroundEnemy::OnEnable() {
    RangedEnemy::OnEnable();
    RegisterEventTrainStopMove();
}

void RangedGroundEnemy::OnDisable() {
    RangedEnemy::OnDisable();
    // A shot still on its track would otherwise fire in the next life.
    if (skeleton) skeleton->state().ClearTrack(1);
    isMovingFollowTrain = false;
    EventDispatcher::RemoveListener(this, EventID::TrainStopMove, _OnTrainStopMove);
}

Vec3 RangedGroundEnemy::TargetMove() const {
    const Vec3 q = RingPoint(ranged->attackRange, ranged->moveRange);
    // A point that is too high is lowered, not drawn again: with `posHighest` 2, a y of 5 becomes
    // 2 and a y of -1 stays.
    return {q.x, std::min(q.y, ranged->posHighest), 0};
}

void RangedGroundEnemy::BeforeMoveToTarget() {
    SetAnim(def->moveAnim, true);
}

void RangedGroundEnemy::PlayShot() {
    SetAnimAttack();
    if (TrainStandsBeforeGate()) {
        if (skeleton) skeleton->state().AddAnimation(0, def->idleAnim, true, 0);
    } else {
        AddAnim(def->moveAnim, true);
        // From here until the next walk, a train stop has to replace the walk animation by idling.
        isMovingFollowTrain = true;
    }
}

void RangedGroundEnemy::SetAnimAttack() {
    if (TrainStandsBeforeGate()) {
        SetAnim(0, ranged->attack2Anim, false);
        return;
    }
    // Track 1 leaves the animation on track 0 running under the shot.
    TrackEntryRef entry = SetAnim(1, def->attackAnim, false);
    if (!entry) return;
    const uint32_t life = lifeId();
    entry->onComplete = [this, life](TrackEntry&) {
        // Blends the finished shot out over `clearShotTrackMix`, so that its last pose does not
        // stay over the track below. The life check keeps a completion from an earlier life off
        // the new one's track.
        if (life == lifeId() && skeleton) skeleton->state().SetEmptyAnimation(1, ranged->clearShotTrackMix);
    };
}

void RangedGroundEnemy::RegisterEventTrainStopMove() {
    EventDispatcher::RemoveListener(this, EventID::TrainStopMove, _OnTrainStopMove);
    EventDispatcher::RegisterListener(this, EventID::TrainStopMove, _OnTrainStopMove);
}

void RangedGroundEnemy::OnTrainStopMove() {
    // An enemy on its way to a ring point has the flag cleared and keeps its walk animation,
    // because it really is moving.
    if (isMovingFollowTrain) SetAnim(def->idleAnim, true);
}

void RangedGroundEnemy::MoveToContinuePoint() {
    // Drawn once and kept, since each call to TargetMove gives another random point.
    const Vec3 target = TargetMove();
    SetAnim(def->moveAnim, true);
    // Cleared for the walk, so that a stop on the way does not make the enemy glide along idling.
    isMovingFollowTrain = false;
    world()
        .tweens()
        .MoveLocal(transform(), LocalTarget(transform(), target), ranged->moveDurrationTime)
        .SetEase(Ease::Linear)
        .SetId(TweenId(gameObject().GetInstanceID()))
        .OnComplete([this] { Attack(); });
}

void RangedGroundEnemy::PlaySoundHit() {
    Play(SingleSoundFx::SpiderCreep2TakeDamage);
}

void RangedGroundEnemy::PlaySoundDeath() {
    Play(SingleSoundFx::SpiderCreep2Death);
}

}  // namespace rg
