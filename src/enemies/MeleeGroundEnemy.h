#pragma once
#include <string>

#include "core/EventDispatcher.h"
#include "enemies/BaseEnemy.h"
#include "platform/tween/Ease.h"

namespace rg {

// The melee ground walker (SpiderCreep1). While the train travels it repeats: dash to its attack spot,
// one attack (the hit lands on the animation's "Attack" event), retreat with the animation slowed,
// creep forward at a fifth of its speed, wait, dash again. Once the train stands before a gate it
// attacks in place until it dies.
class MeleeGroundEnemy : public BaseEnemy {
public:
    const MeleeEnemyDef* melee = nullptr;  // the same record as `def`, with the melee values
    Ref<GameObject> footTransform;         // where the hit effect shows
    bool isTriggerExited = false;          // when set, the retreat ends the attack cycle
    bool isTrainStopMove = false;
    float backwardX = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void PlaySoundHit() override;
    void PlaySoundDeath() override;

    // A side spawn point (0 to 3) attacks the train's body, the others its attack point.
    Vec3 OffsetTrainSide() const;
    Vec3 OffsetTrainTrail() const;
    void MoveToTarget(Vec3 targetPos, void (MeleeGroundEnemy::*completeAction)(), float percentSpeed);
    void MoveToTrainToAttack();
    void Attack();
    void ChangeSpeedAnim(float target, Ease ease);
    void MoveBackward();
    void MoveToOnceDistanceToWaitAttack();
    void RegisterEventTrainStopMove();
    void OnTrainStopMove();

private:
    void OnActivated();
    void AfterBackward();
    void AfterForward();
    void HandleAnimationEvent(const std::string& eventName);

    bool isActivated_ = false;      // the start after the spawn index was set has run in this life
    bool isAttackInPlace_ = false;  // attacking the standing train; no retreat follows

    std::string moveToTargetId_;  // "<id>MoveToTarget", built once
    EventCallback _OnTrainStopMove;
};

}  // namespace rg
