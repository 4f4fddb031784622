#pragma once
#include <string>

namespace rg {

// The ad services' keys (data/ads.json). Only the mediation key and the app-open unit are read.
struct AdsUnitInfo {
    std::string sdkKey = "XXXX";
    std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
    std::string OpenAdUnitId = "ENTER_OPEN_AD_UNIT_ID_HERE";
};

}  // namespace rg
