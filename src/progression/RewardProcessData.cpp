/*
 * Works out how full a reward's bar is and which reward is pending.
 */
#include "progression/RewardProcessData.h"

#include <cstddef>

namespace rg {

float RewardProcess::TargetFill(int levelJustPass) const {
    // With levelClaim 5 and a span of 4, level 3 gives 1 - 2/4 = 0.5 and level 0 gives 1 - 5/4 =
    // -0.25. The span must not be 0.
    return 1.0f -
           static_cast<float>(levelClaim - levelJustPass) / static_cast<float>(numberOfLevelsToReceive);
}

const RewardProcess* RewardProcessData::FindNextReward(int levelJustPassed) const {
    if (rewards.empty()) return nullptr;
    // The first reward has no predecessor to compare with, so it is tested apart from the loop.
    if (rewards.front().levelClaim >= levelJustPassed) return &rewards.front();
    for (std::size_t i = 1; i < rewards.size(); ++i)
        if (rewards[i - 1].levelClaim < levelJustPassed && levelJustPassed <= rewards[i].levelClaim)
            return &rewards[i];
    return nullptr;
}

}  // namespace rg
