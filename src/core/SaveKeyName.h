#pragma once
#include <string>

#include "train/TrainType.h"
#include "weapons/GunType.h"

namespace rg {

// The settings-store keys of the player's progress. The texts are an external interface: stored
// progress is found again only under the same names.
struct SaveKeyName {
    static constexpr const char* CurrentLevel = "CurrentLevel";
    static constexpr const char* CurrentTrain = "CurrentTrain";
    static constexpr const char* CurrentGun = "CurrentGun";
    static constexpr const char* CurrentCoin = "CurrentCoin";
    static constexpr const char* CurrentEgg = "CurrentEgg";
    static constexpr const char* FirstOpened = "FirstOpened";
    static constexpr const char* TutorialShowed = "TutorialShowed";
    static constexpr const char* FreeMoreRewardTutorial = "FreeMoreRewardTutorial";
    static constexpr const char* ReplayMaxLevel = "ReplayMaxLevel";
    static constexpr const char* NoticeCreated = "NoticeCreated";
    static constexpr const char* CanShowSelectGun = "CanShowSelectGun";
    static constexpr const char* ReceiveGunnerYellow = "ReceiveGunnerYellow";

    static std::string UnlockGunId(int gunId) { return "UnlockGunID_" + std::to_string(gunId); }
    static std::string UnlockGunId(GunType gunType) { return UnlockGunId(static_cast<int>(gunType)); }
    static std::string UnlockTrainId(int trainId) { return "UnlockTrainID_" + std::to_string(trainId); }
    static std::string UnlockTrainId(TrainType trainType) {
        return UnlockTrainId(static_cast<int>(trainType));
    }
    // Reserved for gun skins and their levels; nothing stores values under these yet.
    static std::string CurrentSkinOfGun(int gun) { return "CurrentSkinOfGun_" + std::to_string(gun); }
    static std::string CurrentLevelOfSkinAndGun(int gun, int skin) {
        return "CurrentLevelOfGun_" + std::to_string(gun) + "_" + std::to_string(skin);
    }
};

}  // namespace rg
