#pragma once
#include <string>
#include <vector>

#include "progression/RewardProcessData.h"

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// A particle effect of the unlock popup: what the renderer draws and for how long.
struct UnlockEffectDef {
    std::string kind;
    float duration = 1;
    bool loop = false;
};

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
    UnlockEffectDef loadingFx;
    UnlockEffectDef rewardBoxFx;
    UnlockEffectDef lightingFx;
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
