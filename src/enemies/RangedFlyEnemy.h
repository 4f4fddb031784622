#pragma once
#include <string>

#include "enemies/BaseEnemy.h"
#include "platform/tween/TweenRef.h"

namespace rg {

// The flying shooter (BatCreep): flies to a point of its ring around the train, shoots for a while (each
// shot released by the animation's "Attack" event), flies on to the next point of `hourPosLoop`, and so
// on until it dies. Over a gate it is drawn in front of it.
class RangedFlyEnemy : public BaseEnemy {
public:
    const RangedEnemyDef* ranged = nullptr;  // the same record as `def`, with the ranged values
    Ref<GameObject> spawnBulletPos;          // the muzzle
    std::string sortingGroup = "GamePlay";   // the sorting layer it is drawn in
    bool isAttacking = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void StartMove(int spawnIndex, float damageRate, float hpRate) override;
    void PlaySoundHit() override;
    void PlaySoundDeath() override;
    void TriggerEnter(Collider2D& collision) override;
    void TriggerExit(Collider2D& collision) override;

    // The world point of the current ring position, drawn anew on each call.
    Vec3 TargetMove() const;
    void MoveToTarget();
    void MoveToContinuePoint();
    void Attack(void (RangedFlyEnemy::*completeCallback)());
    void AttackWithDelay();
    void SpawnBullet();
    void HandleAnimationStateEvent(TrackEntry& trackEntry, const SkeletonEvent& e);

private:
    std::string attackLoopId_;  // "<id>AttackLoop", built once
    TweenRef attackLoop_;       // the shot loop running now
};

}  // namespace rg
