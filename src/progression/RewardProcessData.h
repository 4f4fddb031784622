#pragma once
#include <cstdint>
#include <vector>

#include "train/TrainType.h"
#include "weapons/GunType.h"

namespace rg {

enum class RewardProcessType : int32_t { None = 0, Gun = 1, Train = 2 };

// One reward of the unlock track: complete when `levelClaim` is won, its bar spanning the
// `numberOfLevelsToReceive` levels before.
struct RewardProcess {
    int levelClaim = 0;
    int numberOfLevelsToReceive = 1;
    RewardProcessType rewardType = RewardProcessType::None;  // Gun rewards a gun; anything else a train
    GunType gunType = GunType::None;
    TrainType trainType = TrainType::None;
    bool isFree = false;  // claimed without a video

    bool isGun() const { return rewardType == RewardProcessType::Gun; }
    // The bar's share once `levelJustPass` is won: 1 at the claim level, below 0 before the span.
    float TargetFill(int levelJustPass) const;
};

// The unlock track, in ascending claim level.
struct RewardProcessData {
    std::vector<RewardProcess> rewards;

    // The reward pending after winning `levelJustPassed`: the first one whose claim level is at or after
    // it and whose predecessor's is before it (ties go to the earlier reward); null past the last claim.
    const RewardProcess* FindNextReward(int levelJustPassed) const;
};

}  // namespace rg
