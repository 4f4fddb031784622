#pragma once

#include "core/EventDispatcher.h"
#include "enemies/RangedEnemy.h"

namespace rg {

// The ground shooter (SpiderCreep2): walks the ring around the train, shooting at each point. It never
// climbs above `posHighest`; while the train stands before a gate it shoots standing, with its second
// attack animation.
class RangedGroundEnemy : public RangedEnemy {
public:
    bool isMovingFollowTrain = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void PlaySoundHit() override;
    void PlaySoundDeath() override;

    Vec3 TargetMove() const override;
    void MoveToContinuePoint() override;
    void SetAnimAttack();
    void RegisterEventTrainStopMove();
    void OnTrainStopMove();

protected:
    void PlayShot() override;
    void BeforeMoveToTarget() override;
    SingleSoundFx ShotSound() const override { return SingleSoundFx::SpiderCreep2Attack; }

private:
    EventCallback _OnTrainStopMove;
};

}  // namespace rg
