#pragma once
#include <functional>
#include <string>

namespace rg {

class Services;

// What an ad network reports for one paid impression.
struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;        // "interstitial", "rewarded_video", "banner"
    std::string instanceName;  // the network's line item
    std::string placement;
    double revenue = 0;  // USD
};

// The ad-mediation service: interstitials, rewarded videos and a banner from the networks it mediates.
// Loads answer after the profile's latency, filled at the profile's rate (every n-th load, so a run is
// repeatable); a rewarded video is loaded again by itself after each show and after a failed load.
// Shown ads take the screen (AdScreen) and send the app to the background until they end.
class AdMediation {
public:
    static constexpr float kVideoRetrySeconds = 10;  // after a rewarded load that found no ad

    struct Listener {
        std::function<void()> onInitializationCompleted;
        std::function<void()> onInterstitialReady;
        std::function<void(const std::string& error)> onInterstitialLoadFailed;
        std::function<void()> onInterstitialOpened;
        std::function<void()> onInterstitialShowSucceeded;
        std::function<void(const std::string& error)> onInterstitialShowFailed;
        std::function<void()> onInterstitialClosed;
        std::function<void(bool available)> onRewardedAvailabilityChanged;
        std::function<void()> onRewardedOpened;
        std::function<void()> onRewarded;
        std::function<void(const std::string& error)> onRewardedShowFailed;
        std::function<void()> onRewardedClicked;
        std::function<void()> onRewardedClosed;
        std::function<void(const ImpressionData&)> onImpressionDataReady;
    };
    enum class BannerPosition { Top, Bottom };

    explicit AdMediation(Services& services) : services_(services) {}

    // Set by the game's wrapper; cleared when it goes.
    Listener listener;

    void ValidateIntegration();
    void Init(const std::string& appKey);
    bool initialized() const { return initialized_; }

    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_; }
    void ShowInterstitial(const std::string& placement = "");

    bool IsRewardedVideoAvailable() const { return videoReady_; }
    void ShowRewardedVideo(const std::string& placement = "");

    // A standard 320 x 50 banner; it shows once loaded unless hidden since.
    void LoadBanner(BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    bool bannerVisible() const { return bannerLoaded_ && !bannerHidden_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }

    void OnApplicationPause(bool paused) { appPaused_ = paused; }
    bool appPaused() const { return appPaused_; }

    // What has happened so far, for tests and the simulator's report.
    struct Counts {
        int interstitialLoads = 0;
        int interstitialsShown = 0;
        int videosShown = 0;
        int videosRewarded = 0;
        int videosFailed = 0;
        int videosClosedEarly = 0;
        int impressions = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    bool Fills(int& loads, float fill) const;
    void LoadVideo(float delay);
    void Opened(const char* unit, const std::string& placement, std::function<void()> tell);
    void Impression(const std::string& unit, const std::string& placement);
    void Resume();

    Services& services_;
    bool initialized_ = false;
    bool interstitialLoading_ = false;
    bool interstitialReady_ = false;
    bool videoLoading_ = false;
    bool videoReady_ = false;
    bool bannerLoaded_ = false;
    bool bannerHidden_ = false;
    bool appPaused_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    int interstitialFills_ = 0;
    int videoFills_ = 0;
    Counts counts_;
};

}  // namespace rg
