#pragma once
#include "bosses/TwoAttackBoss.h"

namespace rg {

// The goblin brute: attack 1 first, then attack 2 while the train holds 80 % or more, and the two in turn
// below that. It stamps without the foot sound.
class GobboBoss : public TwoAttackBoss {
public:
    void HandleAnimationStateEvent(TrackEntry& entry, const SkeletonEvent& e) override;
};

}  // namespace rg
