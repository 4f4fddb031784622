/*
 * Alternates between moving and shooting with two tween ids. The moves and the timer of the
 * shooting phase use the instance id, the repeating shot uses `attackLoopId_`, and OnDisable has
 * to kill both. StartMove leads to the first Attack; when its time is up, the subclass's
 * MoveToContinuePoint must lead back to Attack for the cycle to go on.
 */
#include "enemies/RangedEnemy.h"

#include "audio/SoundManager.h"
#include "enemies/LocalTarget.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

void RangedEnemy::Awake() {
    BaseEnemy::Awake();
    attackLoopId_ = TweenKey("AttackLoop");
}

void RangedEnemy::Start() {
    if (!skeleton) return;
    skeleton->state().OnEvent(
        [this](TrackEntry& entry, const SkeletonEvent& e) { HandleAnimationStateEvent(entry, e); });
}

void RangedEnemy::OnDisable() {
    BaseEnemy::OnDisable();
    world().tweens().Kill(TweenId(gameObject().GetInstanceID()));
    world().tweens().Kill(TweenId(attackLoopId_));
    isAttacking = false;
}

void RangedEnemy::StartMove(int spawnIndexIn, float damageRate, float hpRate) {
    BaseEnemy::StartMove(spawnIndexIn, damageRate, hpRate);
    MoveToTarget();
}

void RangedEnemy::MoveToTarget() {
    BeforeMoveToTarget();
    world()
        .tweens()
        .MoveLocal(transform(), LocalTarget(transform(), TargetMove()), def->speedMove)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetId(TweenId(gameObject().GetInstanceID()))
        .OnComplete([this] {
            // An odd index drops to the even one below, 7 to 6, before Attack looks up its
            // successor on the ring.
            if (spawnIndex % 2 != 0) spawnIndex -= 1;
            Attack();
        });
}

void RangedEnemy::Attack() {
    // Must be set before the first shot, since AttackWithDelay schedules another one only while it
    // is true.
    isAttacking = true;
    AttackWithDelay();
    // Advanced while still shooting, so that TargetMove already gives the next point when the
    // phase ends.
    spawnIndex = NextOnRing(ranged->hourPosLoop, spawnIndex);
    world()
        .tweens()
        .DelayedCall(ranged->attackDurrationTime,
                     [this] {
                         attackLoop_.Kill();  // the "AttackLoop" tween
                         isAttacking = false;
                         SetAnim(def->moveAnim, true);
                         MoveToContinuePoint();
                     })
        .SetId(TweenId(gameObject().GetInstanceID()))
        .SetLink(life());
}

// Shoots at once, then schedules itself. With a delay of 1 and an animation of 0.5 the shots start
// at 0, 1.5 and 3 seconds, so a phase of 4 seconds holds three.
void RangedEnemy::AttackWithDelay() {
    PlayShot();
    if (!isAttacking) return;
    attackLoop_ =
        world()
            .tweens()
            .DelayedCall(ranged->delayAttackTime + ShotAnimationTime(), [this] { AttackWithDelay(); })
            .SetId(TweenId(attackLoopId_))
            .SetLink(life());
}

float RangedEnemy::ShotAnimationTime() const {
    const SkeletonData* data = skeleton ? skeleton->skeleton() : nullptr;
    const SkeletonClip* clip = data ? data->FindAnimation(def->attackAnim) : nullptr;
    // Without the clip the shots are spaced by `delayAttackTime` alone.
    return clip ? clip->duration : 0;
}

void RangedEnemy::SpawnBullet() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySingleSoundFx(ShotSound(), false);
    const Vec3 muzzle = spawnBulletPos ? spawnBulletPos->transform().position() : transform().position();
    ShootAtTrain(ranged->enemyBulletFx, muzzle);
}

void RangedEnemy::HandleAnimationStateEvent(TrackEntry&, const SkeletonEvent& e) {
    if (e.name == "Attack") SpawnBullet();
}

}  // namespace rg
