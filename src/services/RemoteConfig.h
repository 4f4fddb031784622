#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/services/RemoteSettings.h"
#include "services/InterAdType.h"
#include "services/RemoteConfigKeys.h"

namespace rg {

// The tuning values the remote-configuration service can override: ad pacing, the after-ability
// interstitial's level range, the level of the bouncing and piercing bullets, the gun change's cooldown.
// Each has a local default, is cached in the settings store between runs and is replaced by the fetched
// value once a fetch has been activated. Readers read the current integer and never wait.
class RemoteConfig : public Singleton<RemoteConfig> {
public:
    // One entry per key, in key order: the entry at position N is key N's (the scene's data).
    std::vector<RemoteConfigInfo> infos;
    bool isFetched = false;
    // The authored defaults and limits, one per key in key order (data/remote_config.json).
    const std::vector<RemoteConfigDef>* defs = nullptr;

    void LoadingOldRemoteConfigStored();
    void FetchOrSetDefaultValue();
    void GetFetchDataAsync();
    void FetchComplete(RemoteSettings::TaskStatus task);
    void OnApplicationQuit() override;

    bool IsTurnOn(InterAdType type) const;
    bool IsTurnOn(OpenAdType type) const;
    bool InLevelShowInterChooseAbility() const;

    int LevelStartShowInter() const { return Value(RemoteConfigKeys::LevelStartShowInter); }
    int TimeBetween2Inter() const { return Value(RemoteConfigKeys::TimeBetween2Inter); }
    int TimeBetweenInterAndVideoReward() const {
        return Value(RemoteConfigKeys::TimeBetweenInterAndVideoReward);
    }
    int TimeBetweenInterAndOpenAds() const { return Value(RemoteConfigKeys::TimeBetweenInterAndOpenAds); }
    int TimeBetween2OpenAds() const { return Value(RemoteConfigKeys::TimeBetween2OpenAds); }
    int TimeOpenAdsFromBackgroundToForceground() const {
        return Value(RemoteConfigKeys::TimeOpenAdsFromBackgroundToForceground);
    }
    int LevelStartShowInterAfterChooseAbility() const {
        return Value(RemoteConfigKeys::LevelStartShowInterAfterChooseAbility);
    }
    int LevelFinishShowInterAfterChooseAbility() const {
        return Value(RemoteConfigKeys::LevelFinishShowInterAfterChooseAbility);
    }
    int TimeBetween2InterChooseAbility() const {
        return Value(RemoteConfigKeys::TimeBetween2InterChooseAbility);
    }
    int MinMultiLevelToShowInter() const { return Value(RemoteConfigKeys::MinMultiLevelToShowInter); }
    int LevelStartHasBouncingPiercingshot() const {
        return Value(RemoteConfigKeys::LevelStartHasBouncingPiercingshot);
    }
    int ChangeGunCooldown() const { return Value(RemoteConfigKeys::ChangeGunCooldown); }

    // The value in force (0 for a key the scene gave no entry).
    int Value(RemoteConfigKeys key) const;
    // Puts a value in force directly (tools and tests).
    void SetValue(RemoteConfigKeys key, int value);

private:
    bool IsTurnOn(const std::string& keyName) const;
    void ApplyFetched();
    // Values that would break play (below their key's limit, a level range upside down) give way to the
    // defaults, with a warning.
    void KeepPlayable();
};

}  // namespace rg
