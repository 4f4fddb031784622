#pragma once
#include <functional>
#include <vector>

#include "core/Singleton.h"

namespace rg {

enum class InterAdType { AfterChooseAbility, NextStation, ContinueGame, ExitGame, NoThankWinLose };

// The ad wrapper (pacing and the mediation service come with the services). Rewarded videos grant their
// reward at once for now, or fail at once when `videoCompletes` is false.
class ISAdsManager : public Singleton<ISAdsManager> {
public:
    std::vector<InterAdType> interstitialsAsked;
    bool bannerVisible = false;
    bool videoCompletes = true;
    int videosAsked = 0;

    void ShowInterstitial(InterAdType type) { interstitialsAsked.push_back(type); }
    void CheckAndShowInterstitial(InterAdType type) { interstitialsAsked.push_back(type); }
    void VisibleBanner(bool visible) { bannerVisible = visible; }
    void ShowBanner() { bannerVisible = true; }
    void CheckAndShowVideoReward(const std::function<void()>& success,
                                 const std::function<void()>& fail = nullptr) {
        ++videosAsked;
        const std::function<void()>& outcome = videoCompletes ? success : fail;
        if (outcome) outcome();
    }
};

}  // namespace rg
