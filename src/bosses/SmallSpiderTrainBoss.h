#pragma once
#include "bosses/TwoAttackBoss.h"

namespace rg {

// The small spider train: Gobbo's pattern to the death, with the boss's foot sound.
class SmallSpiderTrainBoss : public TwoAttackBoss {
public:
    void HandleAnimationStateEvent(TrackEntry& entry, const SkeletonEvent& e) override;
};

}  // namespace rg
