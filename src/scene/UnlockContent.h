#pragma once
#include <string>
#include <vector>

#include "progression/RewardProcessData.h"
#include "scene/WeaponContent.h"

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// The unlock popup's tuning: fill speed, delays, the reward figure's scales, its clips and effects.
struct TrainGunProcessDef {
    float speedBase = 1;
    float delayShowContinueButton = 1;
    float delayShowContinueClaimButton = 1;
    float delayShowLightingFx = 1;
    float trainScale = 1;
    float gunScale = 1;
    std::string loadingRewardClip;
    std::string enoughRewardClip;
    std::string claimSuccessClip;
    EffectDef loadingFx;
    EffectDef rewardBoxFx;
    EffectDef lightingFx;
};

// The unlock track and its popup (data/rewards.json).
struct UnlockContent {
    RewardProcessData track;
    TrainGunProcessDef popup;
};

// Reads data/rewards.json and checks it against the gun and train catalogues, their skeletons and the
// sound recipes (call after those are loaded).
void LoadUnlockContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
// The unlock popup and the in-level gun change buttons on the in-game screen.
void BuildUnlockContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
