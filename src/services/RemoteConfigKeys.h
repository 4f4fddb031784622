#pragma once
#include <cstdint>
#include <string>

namespace rg {

// The remotely tunable values. Each name is also the key the value is fetched and stored under.
enum class RemoteConfigKeys : int32_t {
    LevelStartShowInter = 0,
    TimeBetween2Inter = 1,
    TimeBetweenInterAndVideoReward = 2,
    TimeBetweenInterAndOpenAds = 3,
    TimeBetween2OpenAds = 4,
    TurnOnInter_NextStation = 5,
    TurnOnInter_ContinueGame = 6,
    TurnOnInter_ExitGame = 7,
    TurnOnInter_NoThankWinLose = 8,
    TurnOnOpenAd_OpenApp = 9,
    TurnOnOpenAd_BackToGame = 10,
    TimeOpenAdsFromBackgroundToForceground = 11,
    TurnOnInter_NextStationChooseBothAbility = 12,
    LevelStartShowInterAfterChooseAbility = 13,
    LevelFinishShowInterAfterChooseAbility = 14,
    TurnOnInter_AfterChooseAbility = 15,
    TimeBetween2InterChooseAbility = 16,
    MinMultiLevelToShowInter = 17,
    LevelStartHasBouncingPiercingshot = 18,
    ChangeGunCooldown = 19,
};
inline constexpr int kRemoteConfigKeyCount = 20;

const char* RemoteConfigKeyName(RemoteConfigKeys key);
// False when no key has that name.
bool RemoteConfigKeyFromName(const std::string& name, RemoteConfigKeys& out);

// One tunable value: its key, the local default and the value in force.
struct RemoteConfigInfo {
    RemoteConfigKeys remoteConfigInfo = RemoteConfigKeys::LevelStartShowInter;
    int32_t defaultValue = 0;
    int32_t value = 0;
};

// The authored side of one key: its default, the smallest value play can take, and why the default is
// what it is.
struct RemoteConfigDef {
    RemoteConfigKeys key = RemoteConfigKeys::LevelStartShowInter;
    int32_t defaultValue = 0;
    int32_t min = 0;
    std::string reason;
};

}  // namespace rg
