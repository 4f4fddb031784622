#pragma once
#include <string>

#include "enemies/RangedEnemy.h"

namespace rg {

// The flying shooter (BatCreep): flies the ring around the train, its points scaled by the spawner's
// direction percentages, shooting at each point. Over a gate it is drawn in front of it.
class RangedFlyEnemy : public RangedEnemy {
public:
    std::string sortingGroup = "GamePlay";  // the sorting layer it is drawn in

    void PlaySoundHit() override;
    void PlaySoundDeath() override;
    void TriggerEnter(Collider2D& collision) override;
    void TriggerExit(Collider2D& collision) override;

    Vec3 TargetMove() const override;
    void MoveToContinuePoint() override;

protected:
    void PlayShot() override;
    SingleSoundFx ShotSound() const override { return SingleSoundFx::BatCreepAttack; }
};

}  // namespace rg
