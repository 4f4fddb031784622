/*
 * Plays the app-open ad service from the device profile. Initialize and Load answer through
 * Services::Deliver, and a load that fills hands over an ad whose Show puts it on the shared
 * AdScreen. The ad's notices go through Deliver too, each holding a shared pointer that keeps the
 * ad alive. When Initialize asked for it, the app is paused as the ad opens and resumed after it
 * closes.
 */
#include "platform/services/AppOpenAds.h"

#include <cmath>

#include "platform/services/AdScreen.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"

namespace rg {

namespace {

// A copy runs, so that a notice may clear the ad's functions while it runs.
template <class F, class... A>
void Call(const F& f, A&&... a) {
    F copy = f;
    if (copy) copy(std::forward<A>(a)...);
}

}  // namespace

void AppOpenAds::Initialize(bool pauseAppWhileShowing,
                            std::function<void(const std::vector<AdapterStatus>&)> done) {
    pauseApp_ = pauseAppWhileShowing;
    services_.Deliver(services_.profile().ads.initSeconds, [this, done = std::move(done)] {
        initialized_ = true;
        if (done) done({{"LocalAppOpenAdapter", true}});
    });
}

void AppOpenAds::Load(const std::string& unitId, Orientation, Loaded loaded) {
    ++loads_;
    services_.Deliver(services_.profile().ads.loadSeconds, [this, unitId, loaded = std::move(loaded)] {
        const DeviceProfile& p = services_.profile();
        const int n = fills_++;
        // Spreads the fills evenly over the loads. With a share of 0.5, n = 0 compares 1 > 0 and
        // fills, n = 1 compares 1 > 1 and does not, n = 2 compares 2 > 1 and fills. The count also
        // advances while offline.
        const bool fills = std::ceil((n + 1) * static_cast<double>(p.ads.appOpenFill)) >
                           std::ceil(n * static_cast<double>(p.ads.appOpenFill));
        if (!p.reachable()) {
            if (loaded) loaded(nullptr, "Network error: no internet connection");
        } else if (!fills) {
            if (loaded) loaded(nullptr, "No fill.");
        } else {
            std::shared_ptr<AppOpenAd> ad(new AppOpenAd(services_));
            ad->unitId_ = unitId;
            if (loaded) loaded(ad, "");
        }
    });
}

void AppOpenAd::Show() {
    Services& services = services_;
    std::shared_ptr<AppOpenAd> self = shared_from_this();  // notices may come after the game let go
    if (shown_) {
        services.Deliver(
            0, [self] { Call(self->onAdFullScreenContentFailed, "The ad has already been shown."); });
        return;
    }
    // Read once, so the pause and the resume agree even if Initialize changes the setting while
    // the ad shows.
    const bool pauses = services.appOpen().pausesApp();
    World* world = &services.world();
    auto ended = [self, world, pauses, &services](bool) {
        // The dismissal first: the ad is gone before the app is back in front.
        services.Deliver(0, [self] { Call(self->onAdFullScreenContentClosed); });
        if (pauses) services.Deliver(0, [world] { world->SetApplicationPause(false); });
    };
    if (!services.screen().Present(AdScreen::Kind::AppOpen, unitId_, services.profile().ads.appOpenSeconds,
                                   false, ended)) {
        services.Deliver(0, [self] { Call(self->onAdFullScreenContentFailed, "Another ad is on screen."); });
        return;
    }
    // Set only after the screen accepts the ad, so one refused because of another ad can still be
    // shown later.
    shown_ = true;
    const double revenue = services.profile().ads.revenueUsd;
    services.Deliver(0, [self, world, pauses, revenue] {
        if (pauses) world->SetApplicationPause(true);
        Call(self->onAdFullScreenContentOpened);
        Call(self->onAdImpressionRecorded);
        // Micros are millionths: 0.012 USD is reported as 12000.
        Call(self->onAdPaid, AdValue{"USD", static_cast<int64_t>(std::llround(revenue * 1e6))});
    });
}

}  // namespace rg
