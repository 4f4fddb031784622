#pragma once
#include <string>

#include "audio/SingleSoundFx.h"
#include "enemies/BaseEnemy.h"
#include "platform/tween/TweenRef.h"

namespace rg {

// What the ground and the flying shooter share: move to a point of the ring around the train, shoot for
// `attackDurrationTime` (a shot every `delayAttackTime` plus the attack animation's length, each released
// by the animation's "Attack" event), move on to the next point of `hourPosLoop`, and so on until death.
// The kinds differ in where a ring point lies, how a shot is animated and how they move between points.
class RangedEnemy : public BaseEnemy {
public:
    const RangedEnemyDef* ranged = nullptr;  // the same record as `def`, with the ranged values
    Ref<GameObject> spawnBulletPos;          // the muzzle
    bool isAttacking = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void StartMove(int spawnIndex, float damageRate, float hpRate) override;

    // The world point of the current ring position, drawn anew on each call.
    virtual Vec3 TargetMove() const = 0;
    void MoveToTarget();
    virtual void MoveToContinuePoint() = 0;
    // Shoots for the attack phase, then moves on to the next ring point.
    void Attack();
    void AttackWithDelay();
    void SpawnBullet();
    void HandleAnimationStateEvent(TrackEntry& trackEntry, const SkeletonEvent& e);
    // The length of the attack animation in this enemy's skeleton: the wait between shots on top of
    // `delayAttackTime`.
    float ShotAnimationTime() const;

protected:
    // Plays one shot's animation (whose "Attack" event releases the bullet).
    virtual void PlayShot() = 0;
    virtual void BeforeMoveToTarget() {}
    virtual SingleSoundFx ShotSound() const = 0;

private:
    std::string attackLoopId_;  // "<id>AttackLoop", built once
    TweenRef attackLoop_;       // the shot loop running now
};

}  // namespace rg
