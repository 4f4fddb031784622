#pragma once
#include <cstdint>

namespace rg {

enum class TrainType : int32_t { None = 0, DefaultTrain = 1, WarTrain = 2, HitechTrain = 3 };

// How a gun or a train is obtained; Free ones are always unlocked.
enum class UnlockType : int32_t { Free = 0, ProcessReward = 1, AdsReward = 2, Coin = 3 };

}  // namespace rg
