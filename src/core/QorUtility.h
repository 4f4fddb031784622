#pragma once
#include <string>

#include "train/TrainType.h"
#include "weapons/GunType.h"

namespace rg {

// Unlock and flag helpers over the current world's settings store.
struct QorUtility {
    static bool IsGunUnlocked(int id);
    static void UnlockGunBy(GunType gunType);
    static bool IsTrainUnlocked(int id);
    static void UnlockTrainBy(TrainType trainType);
    // Both always work on "CanShowSelectGun"; `key` is not consulted (stored progress relies on it).
    static bool IsPrefsEqualValue(const std::string& key, int defaultValue, int valueTarget);
    static int SetFlagPrefs(const std::string& key, int valueTarget);
    // 1 or -1 with equal chance, from the world's generator.
    static int RandomDir();
};

}  // namespace rg
