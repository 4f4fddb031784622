#pragma once
#include <deque>
#include <functional>

#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "services/AdsUnitInfo.h"
#include "services/InterAdType.h"

namespace rg {

class Button;
struct ImpressionData;

// Puts the mediation service's ads into the game: interstitials at named placements, rewarded videos
// with a success and a failure continuation, the bottom banner, and the app-open ads through
// GoogleAdmobController. Every full-screen ad is paced against one clock of the last full-screen ad,
// with intervals from the remote configuration. The clock is real time since start.
class ISAdsManager : public Singleton<ISAdsManager> {
public:
    using Action = std::function<void()>;

    const AdsUnitInfo* adsUnitInfo = nullptr;
    Ref<Button> closeLoadingButton;  // closes the ad-loading panel
    double lastTimeShowAds = 0;      // the last full-screen ad: shown, closed or rewarded
    double lastTimePause = 0;        // the app last went to the background
    bool isNotShowAds = false;       // scene setting: ads switched off
    Action completeAction;
    Action failAction;
    bool isIgnorePause = false;  // an ad of ours is on screen: the next background and return are its own
    bool isInited = false;

    // What the player has met so far (the simulator reports it).
    struct Counts {
        int videosAsked = 0;
        int rewardsGranted = 0;  // with a video or, ads off, without
        int videosFailedToShow = 0;
        int noticesShown = 0;  // "no internet" and "no video" popups
        int noticesClosed = 0;
        int interstitialsShown = 0;
        int openAdsShown = 0;
    };
    Counts counts;
    // The latest interstitial placements asked for, shown or not (at most kAskedKept).
    static constexpr size_t kAskedKept = 32;
    std::deque<InterAdType> interstitialsAsked;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    void CheckAndShowInterstitial(InterAdType type);
    void CheckAndShowVideoReward(Action complete, Action fail = nullptr);
    void LoadAds();
    void LoadAdsWithoutBanner();
    void LoadInterstitial();
    void LoadOpenAds();
    void ShowBanner();
    // Hides the banner.
    void VisibleBanner();
    void CheckAndShowOpenAds(OpenAdType type);
    void SetLastTimeShowAd();

    // Seconds on the ad clock since `then`.
    double SecondsSince(double then) const;

protected:
    void OnSingletonDestroy() override;

private:
    void Subscribe();
    void ShowVideo();
    void ShowNoVideoNotice(const char* message);
    Routine WaitForVideo();
    void OnImpression(const ImpressionData& impression);
};

}  // namespace rg
