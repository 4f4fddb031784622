/*
 * Simulates ad loading and showing from the device profile, answering through the listener by way
 * of services_.Deliver. Init starts the first rewarded load, and later ones follow by themselves,
 * while interstitials load on request. A show asks the shared ad screen first; once accepted, it
 * uses up the loaded ad, pauses the app and records an impression. When the ad ends, the app is
 * resumed and the closing is told.
 */
#include "platform/services/AdMediation.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/services/AdScreen.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"

namespace rg {

namespace {

// Calls a listener's function when it is set.
template <class F, class... A>
void Tell(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

}  // namespace

bool AdMediation::Fills(int& loads, float fill) const {
    // Every load takes its share of the fill rate; one fills whenever the shares add up to a whole ad.
    const int n = loads++;
    // At a fill of 0.5 the rounded-up shares run 0, 1, 1, 2, 2, so the first, third and fifth
    // loads fill. A fill of 0 never fills and 1 always does.
    return std::ceil(static_cast<double>(n + 1) * fill) > std::ceil(static_cast<double>(n) * fill);
}

void AdMediation::ValidateIntegration() {
    Log::Message("Ad mediation: integration validated ({} networks)", 1);
}

void AdMediation::Init(const std::string& appKey) {
    if (initialized_) return;
    services_.Deliver(services_.profile().ads.initSeconds, [this, appKey] {
        // Set when the answer arrives, not when Init is called, so an interstitial load answered
        // before that fails.
        initialized_ = true;
        Log::Message("Ad mediation: initialized with the application key {}", appKey);
        Tell(listener.onInitializationCompleted);
        LoadVideo(0);
    });
}

void AdMediation::LoadInterstitial() {
    // Counts requests, including those dropped below because an ad is loading or already loaded;
    // the listener hears nothing of a dropped one.
    ++counts_.interstitialLoads;
    if (interstitialLoading_ || interstitialReady_) return;
    interstitialLoading_ = true;
    services_.Deliver(services_.profile().ads.loadSeconds, [this] {
        // Cleared before the listener is told, so its callback can ask for another load.
        interstitialLoading_ = false;
        const DeviceProfile& p = services_.profile();
        if (!initialized_) {
            Tell(listener.onInterstitialLoadFailed, std::string("the service is not initialized"));
        } else if (!p.reachable()) {
            // Offline failures come before Fills and so leave the fill sequence where it was.
            Tell(listener.onInterstitialLoadFailed, std::string("no internet connection"));
        } else if (!Fills(interstitialFills_, p.ads.interstitialFill)) {
            Tell(listener.onInterstitialLoadFailed, std::string("no fill"));
        } else {
            interstitialReady_ = true;
            Tell(listener.onInterstitialReady);
        }
    });
}

void AdMediation::ShowInterstitial(const std::string& placement) {
    if (!interstitialReady_) {
        services_.Deliver(0,
                          [this] { Tell(listener.onInterstitialShowFailed, std::string("no ad loaded")); });
        return;
    }
    const float length = services_.profile().ads.interstitialSeconds;
    bool shown = services_.screen().Present(
        AdScreen::Kind::Interstitial, placement, length, false, [this, placement](bool) {
            // The app's return is handed to Deliver ahead of the closing notice.
            Resume();
            services_.Deliver(0, [this] { Tell(listener.onInterstitialClosed); });
        });
    // A refused show leaves interstitialReady_ set, so the same ad can be shown later.
    if (!shown) {
        services_.Deliver(
            0, [this] { Tell(listener.onInterstitialShowFailed, std::string("another ad shows")); });
        return;
    }
    interstitialReady_ = false;
    ++counts_.interstitialsShown;
    Opened("interstitial", placement, [this] {
        Tell(listener.onInterstitialOpened);
        Tell(listener.onInterstitialShowSucceeded);
    });
}

void AdMediation::Opened(const char* unit, const std::string& placement, std::function<void()> tell) {
    // The ad takes the screen: the app goes to the background, then the opening is told and paid for.
    World* world = &services_.world();
    // unit is captured as a bare pointer and read later, so callers must pass a string that lives
    // on, such as a literal.
    services_.Deliver(0, [this, world, unit, placement, tell = std::move(tell)] {
        world->SetApplicationPause(true);
        tell();
        Impression(unit, placement);
    });
}

void AdMediation::LoadVideo(float delay) {
    if (videoLoading_ || videoReady_) return;
    videoLoading_ = true;
    services_.Deliver(delay + services_.profile().ads.loadSeconds, [this] {
        // Must be cleared before the retry below, or LoadVideo's own guard would drop it.
        videoLoading_ = false;
        const DeviceProfile& p = services_.profile();
        if (p.reachable() && Fills(videoFills_, p.ads.videoFill)) {
            videoReady_ = true;
            Tell(listener.onRewardedAvailabilityChanged, true);
        } else {
            // A failed load is not reported; it is tried again after 10 seconds plus the load
            // time, for as long as the device is offline or gets no fill.
            LoadVideo(kVideoRetrySeconds);
        }
    });
}

void AdMediation::ShowRewardedVideo(const std::string& placement) {
    const DeviceProfile::Ads& ads = services_.profile().ads;
    if (!videoReady_ || ads.video == VideoOutcome::Fail) {
        ++counts_.videosFailed;
        // A profile set to fail uses up the loaded video, so a replacement is requested.
        if (videoReady_) {
            videoReady_ = false;
            LoadVideo(0);
        }
        services_.Deliver(
            0, [this] { Tell(listener.onRewardedShowFailed, std::string("the video failed to show")); });
        return;
    }
    const bool closedEarly = ads.video == VideoOutcome::Close;
    bool shown = services_.screen().Present(
        AdScreen::Kind::RewardedVideo, placement, ads.videoSeconds, closedEarly, [this](bool watched) {
            // The reward is handed to Deliver before the resume and the closing notice, and only
            // for a video watched to the end.
            if (watched) {
                ++counts_.videosRewarded;
                services_.Deliver(0, [this] { Tell(listener.onRewarded); });
            } else {
                ++counts_.videosClosedEarly;
            }
            Resume();
            services_.Deliver(0, [this] {
                Tell(listener.onRewardedClosed);
                // Loading waits until the closing has been told; videoReady_ was cleared when the
                // show began, so the guard lets it through.
                LoadVideo(0);
            });
        });
    if (!shown) {
        ++counts_.videosFailed;
        services_.Deliver(0,
                          [this] { Tell(listener.onRewardedShowFailed, std::string("another ad shows")); });
        return;
    }
    videoReady_ = false;
    ++counts_.videosShown;
    Opened("rewarded_video", placement, [this] {
        Tell(listener.onRewardedOpened);
        Tell(listener.onRewardedAvailabilityChanged, false);
    });
}

void AdMediation::LoadBanner(BannerPosition position) {
    bannerPosition_ = position;
    // A new load undoes an earlier hide, but a HideBanner during the load still keeps the banner
    // hidden when it arrives.
    bannerHidden_ = false;
    services_.Deliver(services_.profile().ads.loadSeconds, [this] {
        // An offline load changes nothing and is not retried.
        if (services_.profile().reachable()) bannerLoaded_ = true;
    });
}

void AdMediation::DisplayBanner() {
    bannerHidden_ = false;
}

void AdMediation::HideBanner() {
    bannerHidden_ = true;
}

void AdMediation::Impression(const std::string& unit, const std::string& placement) {
    ++counts_.impressions;
    // An empty placement is reported as DefaultPlacement.
    ImpressionData data{"LocalNetwork", unit, "Bidding", placement.empty() ? "DefaultPlacement" : placement,
                        services_.profile().ads.revenueUsd};
    Tell(listener.onImpressionDataReady, data);
}

void AdMediation::Resume() {
    // The app comes back before the ad's own closing notice, as on the device.
    World* world = &services_.world();
    services_.Deliver(0, [world] { world->SetApplicationPause(false); });
}

}  // namespace rg
