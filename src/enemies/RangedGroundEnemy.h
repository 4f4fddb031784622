#pragma once
#include <string>

#include "core/EventDispatcher.h"
#include "enemies/BaseEnemy.h"
#include "platform/tween/TweenRef.h"

namespace rg {

// The ground shooter (SpiderCreep2): walks to a point of its ring around the train, shoots for a while
// (each shot released by the animation's "Attack" event), moves on to the next point of `hourPosLoop`,
// and so on until it dies. It never climbs above `posHighest`.
class RangedGroundEnemy : public BaseEnemy {
public:
    const RangedEnemyDef* ranged = nullptr;  // the same record as `def`, with the ranged values
    Ref<GameObject> spawnBulletPos;          // the muzzle
    bool isAttacking = false;
    bool isMovingFollowTrain = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartMove(int spawnIndex, float damageRate, float hpRate) override;
    void PlaySoundHit() override;
    void PlaySoundDeath() override;

    // The world point of the current ring position, drawn anew on each call.
    Vec3 TargetMove() const;
    void MoveToTarget();
    void MoveToContinuePoint();
    void Attack(void (RangedGroundEnemy::*completeCallback)());
    void AttackWithDelay();
    void SetAnimAttack();
    void SpawnBullet();
    void HandleAnimationStateEvent(TrackEntry& trackEntry, const SkeletonEvent& e);
    void RegisterEventTrainStopMove();
    void OnTrainStopMove();

private:
    std::string attackLoopId_;  // "<id>AttackLoop", built once
    TweenRef attackLoop_;       // the shot loop running now
    EventCallback _OnTrainStopMove;
};

}  // namespace rg
