/*
 * Gives groups of tweens shared string ids, so that one call can reach a whole group. Seeds of
 * experience start their drifts under one id, for instance, and a single Kill on it ends them all.
 * The strings must stay distinct, or groups would merge.
 */
#pragma once

namespace rg {

// Ids of the tweens and sequences that are paused, resumed and killed as groups.
struct TweenID {
    static constexpr const char* TrainMoveToCheckpoint = "TrainMoveToCheckpoint";
    static constexpr const char* DelayNextWave = "DelayNextWave";
    static constexpr const char* TrainUIMoveToNextCheckpoint = "TrainUIMoveToNextCheckpoint";
    // Apart from the Y id because a seed falls and drifts at once; resetting the seeds kills this
    // one alone.
    static constexpr const char* ExpMoveBackX = "ExpMoveBackX";
    static constexpr const char* ExpMoveBackY = "ExpMoveBackY";
    static constexpr const char* ExpMoveToTrain = "ExpMoveToTrain";
    static constexpr const char* IncreaseEgg = "IncreaseEgg";
    static constexpr const char* GunnerMoveToTrain = "GunnerMoveToTrain";
    static constexpr const char* AbilityScrollSpin = "AbilityScrollSpin";
    static constexpr const char* RevivalFillTime = "RevivalFillTime";
    static constexpr const char* TriangleMoreRewardMove = "TriangleMoreRewardMove";
    static constexpr const char* BgMusicVolume = "BgMusicVolume";
};

}  // namespace rg
