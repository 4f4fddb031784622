/*
 * Keeps at most one loaded app-open ad, shows it on request and loads the next one after it has
 * been closed or has failed to show. Start initializes the ad service, and its completion starts
 * the first load; a finished load fills appOpenAd, which ShowAdIfAvailable fits with handlers and
 * presents. Paid impressions are passed on to attribution and analytics.
 */
#include "services/GoogleAdmobController.h"

#include "platform/log/Log.h"
#include "platform/services/AppOpenAds.h"
#include "platform/services/Attribution.h"
#include "platform/services/Services.h"
#include "services/AdsUnitInfo.h"
#include "services/FirebaseAnalyticEvent.h"

namespace rg {

void GoogleAdmobController::Start() {
    Ref<GoogleAdmobController> self(this);
    Services::Of(world()).appOpen().Initialize(
        true, [self](const std::vector<AppOpenAds::AdapterStatus>& adapters) {
            // The answer can arrive after the controller is gone, so the callback holds a Ref and
            // tests it before touching a member.
            if (!self) return;
            for (const AppOpenAds::AdapterStatus& a : adapters)
                Log::Message("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
            self->LoadAppOpenAd();
        });
}

void GoogleAdmobController::LoadAppOpenAd() {
    Ref<GoogleAdmobController> self(this);
    const std::string unit = adsUnitInfo ? adsUnitInfo->OpenAdUnitId : std::string();
    Services::Of(world()).appOpen().Load(unit, AppOpenAds::Orientation::Portrait,
                                         [self](std::shared_ptr<AppOpenAd> ad, const std::string& error) {
                                             if (!self) return;
                                             if (!ad) {
                                                 Log::Message("Failed to load the ad. (reason: {})", error);
                                                 return;
                                             }
                                             // A later load replaces the ad held here. After a
                                             // failed load the member keeps its former value, and
                                             // no retry starts from this callback.
                                             self->appOpenAd = std::move(ad);
                                         });
}

// The handlers are all set before Show, so that no notice of this ad goes unheard.
void GoogleAdmobController::ShowAdIfAvailable() {
    if (!appOpenAd) return;
    Ref<GoogleAdmobController> self(this);
    World* world = &this->world();
    appOpenAd->onAdFullScreenContentClosed = [self] {
        if (!self) return;
        Log::Message("Closed app open ad");
        self->Forget();
        self->LoadAppOpenAd();
    };
    appOpenAd->onAdFullScreenContentFailed = [self](const std::string& error) {
        if (!self) return;
        Log::Message("Failed to present the ad (reason: {})", error);
        self->Forget();
        self->LoadAppOpenAd();
    };
    appOpenAd->onAdFullScreenContentOpened = [] { Log::Message("Displayed app open ad"); };
    appOpenAd->onAdImpressionRecorded = [] { Log::Message("Recorded ad impression"); };
    appOpenAd->onAdPaid = [world](const AdValue& value) {
        Log::Message("Received paid event. (currency: {}, value: {}", value.currencyCode, value.valueMicros);
        // valueMicros counts millionths of a currency unit: 2500000 is reported as 2.5.
        Services::Of(*world).attribution().TrackAdRevenue({"admob_sdk",
                                                           static_cast<double>(value.valueMicros) / 1000000.0,
                                                           value.currencyCode, "", "", ""});
        if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
            analytics->PushAdImpresstion(value);
    };
    appOpenAd->Show();
}

void GoogleAdmobController::Forget() {
    // With no ad held there is nothing to undo, so OnSingletonDestroy can call this in any state.
    if (!appOpenAd) return;
    // The ad's notices hold this controller; an ad let go keeps none of them.
    appOpenAd->onAdFullScreenContentClosed = nullptr;
    appOpenAd->onAdFullScreenContentFailed = nullptr;
    appOpenAd->onAdFullScreenContentOpened = nullptr;
    appOpenAd->onAdImpressionRecorded = nullptr;
    appOpenAd->onAdPaid = nullptr;
    appOpenAd.reset();
}

void GoogleAdmobController::OnSingletonDestroy() {
    Forget();
}

}  // namespace rg
