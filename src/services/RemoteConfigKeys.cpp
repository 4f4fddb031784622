/*
 * Translates between a key's number and its text through one table that both directions share. The
 * number is the index into the table, so a name found by the reverse lookup converts back to the
 * same name. An unknown number gives an empty string and an unknown name gives false.
 */
#include "services/RemoteConfigKeys.h"

namespace rg {

namespace {
// The order has to follow the enum's values, and the compiler does not check it: ChangeGunCooldown
// is 19, so it stands twentieth. An entry too few would leave a null pointer at the end.
constexpr const char* kNames[kRemoteConfigKeyCount] = {"LevelStartShowInter",
                                                       "TimeBetween2Inter",
                                                       "TimeBetweenInterAndVideoReward",
                                                       "TimeBetweenInterAndOpenAds",
                                                       "TimeBetween2OpenAds",
                                                       "TurnOnInter_NextStation",
                                                       "TurnOnInter_ContinueGame",
                                                       "TurnOnInter_ExitGame",
                                                       "TurnOnInter_NoThankWinLose",
                                                       "TurnOnOpenAd_OpenApp",
                                                       "TurnOnOpenAd_BackToGame",
                                                       "TimeOpenAdsFromBackgroundToForceground",
                                                       "TurnOnInter_NextStationChooseBothAbility",
                                                       "LevelStartShowInterAfterChooseAbility",
                                                       "LevelFinishShowInterAfterChooseAbility",
                                                       "TurnOnInter_AfterChooseAbility",
                                                       "TimeBetween2InterChooseAbility",
                                                       "MinMultiLevelToShowInter",
                                                       "LevelStartHasBouncingPiercingshot",
                                                       "ChangeGunCooldown"};
}  // namespace

// The range check covers integers cast to the enum: 20 or -1 gives "" instead of a read outside
// the table.
const char* RemoteConfigKeyName(RemoteConfigKeys key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kRemoteConfigKeyCount ? kNames[i] : "";
}

// Compares exactly, case included, and leaves `out` untouched when nothing matches.
bool RemoteConfigKeyFromName(const std::string& name, RemoteConfigKeys& out) {
    for (int i = 0; i < kRemoteConfigKeyCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<RemoteConfigKeys>(i);
            return true;
        }
    return false;
}

}  // namespace rg
