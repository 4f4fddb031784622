/*
 * Decides when interstitials, rewarded videos, the banner and app-open ads may appear, and turns
 * the mediation service's notices into game actions. Start initializes the service and fills its
 * listener; after that the CheckAndShow methods ask for ads, and the listener's handlers finish
 * the job by granting rewards, lifting the barrier and loading the next interstitial.
 * lastTimeShowAds ties the kinds together, since showing one delays interstitials and app-open ads
 * alike. isIgnorePause keeps a trip to the background caused by an ad from counting as the player
 * leaving.
 */
#include "services/ISAdsManager.h"

#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Attribution.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/world/GameObject.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/GoogleAdmobController.h"
#include "services/RemoteConfig.h"
#include "ui/Popup.h"
#include "ui/PopupMessages.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

// With a fixedDeltaTime of 0.02 the wait takes about 150 rounds, at least some 3 real seconds;
// with 0.01 it takes twice as many.
constexpr float kVideoWaitSeconds = 3.0f;  // of fixed-step time, counted in real-time steps of 0.02 s
constexpr float kVideoWaitStep = 0.02f;

// The helpers below do nothing when their singleton or button is absent, so callers need no checks
// of their own.
void Push(FireBaseEventID id) {
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance()) analytics->PushEvent(id);
}

void Barrier(bool shown) {
    if (UiManager* ui = UiManager::Instance()) {
        if (shown)
            ui->ShowBarrier();
        else
            ui->DisableBarrier();
    }
}

void LoadingPanel(bool shown) {
    if (UiManager* ui = UiManager::Instance()) ui->SetStateLoadingBanner(shown);
}

void SetActive(const Ref<Button>& button, bool active) {
    if (button) button->gameObject().SetActive(active);
}

}  // namespace

double ISAdsManager::SecondsSince(double then) const {
    return world().time().unscaledTime() - then;
}

void ISAdsManager::SetLastTimeShowAd() {
    lastTimeShowAds = world().time().unscaledTime();
}

// Both times may be negative: started at 5 s they become -3595, so SecondsSince gives 3600 and
// intervals of up to an hour pass at once.
void ISAdsManager::Start() {
    // An hour back, so that no interval holds up the first ad of a run.
    lastTimeShowAds = lastTimePause = world().time().unscaledTime() - 3600;
    if (closeLoadingButton) {
        // The listener holds the button and not the manager, so it does not depend on the manager
        // still being there.
        Ref<Button> button = closeLoadingButton;
        closeLoadingButton->onClick.RemoveAllListeners();
        closeLoadingButton->onClick.AddListener([button] {
            if (UiManager* ui = UiManager::Instance()) ui->SetStateLoadingBanner(false);
            SetActive(button, false);
        });
    }
    AdMediation& mediation = Services::Of(world()).mediation();
    mediation.ValidateIntegration();
    mediation.Init(adsUnitInfo ? adsUnitInfo->sdkKey : std::string());
    Subscribe();
}

// The handlers capture a bare this, so they must be dropped before the manager goes.
void ISAdsManager::OnSingletonDestroy() {
    Services::Of(world()).mediation().listener = {};
}

void ISAdsManager::Subscribe() {
    AdMediation::Listener& l = Services::Of(world()).mediation().listener;
    l.onInitializationCompleted = [this] {
        isInited = true;
        Log::Message("Ad mediation initialized");
    };
    l.onInterstitialReady = [] { Log::Message("Interstitial ready"); };
    l.onInterstitialLoadFailed = [](const std::string& error) {
        Log::Message("Interstitial load failed: {}", error);
    };
    l.onInterstitialOpened = [] { Log::Message("Interstitial opened"); };
    l.onInterstitialShowSucceeded = [] {};
    l.onInterstitialShowFailed = [](const std::string& error) {
        Log::Message("Interstitial show failed: {}", error);
    };
    // LoadInterstitial also clears isIgnorePause, so leaving the app counts again from here.
    // Setting the clock a second time makes the intervals run from the end of the ad and not from
    // its start.
    l.onInterstitialClosed = [this] {
        LoadInterstitial();
        SetLastTimeShowAd();
    };
    l.onRewardedAvailabilityChanged = [](bool available) {
        Log::Message(available ? "Rewarded video available" : "Rewarded video unavailable");
    };
    l.onRewardedOpened = [] { Log::Message("Rewarded video opened"); };
    // The reward hangs on this notice and not on closing: onRewardedClosed runs neither
    // completeAction nor failAction.
    l.onRewarded = [this] {
        ++counts.rewardsGranted;
        Push(FireBaseEventID::AD_VIDEO_REWARD);
        if (completeAction) completeAction();
        Barrier(false);
    };
    l.onRewardedClosed = [this] {
        Barrier(false);
        isIgnorePause = false;
        SetLastTimeShowAd();
    };
    // A video that cannot be presented runs failAction directly, without the popup that
    // ShowNoVideoNotice puts before it.
    l.onRewardedShowFailed = [this](const std::string& error) {
        Log::Message("Rewarded video failed to show: {}", error);
        ++counts.videosFailedToShow;
        Barrier(false);
        isIgnorePause = false;
        if (failAction) failAction();
    };
    l.onRewardedClicked = [] { Barrier(false); };
    l.onImpressionDataReady = [this](const ImpressionData& impression) { OnImpression(impression); };
}

void ISAdsManager::OnImpression(const ImpressionData& impression) {
    Services::Of(world()).attribution().TrackAdRevenue({"ironsource_sdk", impression.revenue, "USD",
                                                        impression.adNetwork, impression.adUnit,
                                                        impression.placement});
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushAdImpresstion(impression);
}

// A request refused at any of the gates below ends silently; the caller gets no answer either way.
void ISAdsManager::CheckAndShowInterstitial(InterAdType type) {
    if (interstitialsAsked.size() >= kAskedKept) interstitialsAsked.pop_front();
    interstitialsAsked.push_back(type);
    if (isNotShowAds) return;
    LevelManager* level = LevelManager::Instance();
    RemoteConfig* remote = RemoteConfig::Instance();
    if (!remote) return;
    // Without a LevelManager the level counts as 0, which passes the next check only if
    // LevelStartShowInter is 0 or less.
    const int currentLevel = level ? level->currentLevel : 0;
    if (type != InterAdType::AfterChooseAbility && currentLevel < remote->LevelStartShowInter()) return;
    const double since = SecondsSince(lastTimeShowAds);
    // AfterChooseAbility has an interval of its own and is not checked against its switch here;
    // RemoteConfig::InLevelShowInterChooseAbility tests that switch and the level range. The other
    // placements measure three intervals from the same moment, so the longest decides: with 30, 60
    // and 45 s, an ad 50 s ago still refuses.
    bool allowed = false;
    if (type == InterAdType::AfterChooseAbility)
        allowed = since >= remote->TimeBetween2InterChooseAbility();
    else
        allowed = remote->IsTurnOn(type) && since >= remote->TimeBetween2Inter() &&
                  since >= remote->TimeBetweenInterAndOpenAds() &&
                  since >= remote->TimeBetweenInterAndVideoReward();
    if (!allowed) return;
    AdMediation& mediation = Services::Of(world()).mediation();
    if (!mediation.IsInterstitialReady()) {
        LoadInterstitial();  // this placement is skipped, the next one may have an ad
        return;
    }
    Log::Message("Show Inter");
    ++counts.interstitialsShown;
    SetLastTimeShowAd();
    Push(FireBaseEventID::AD_INTERSTITIAL_SHOW);
    mediation.ShowInterstitial(InterAdTypeName(type));
    isIgnorePause = true;
}

void ISAdsManager::CheckAndShowVideoReward(Action complete, Action fail) {
    ++counts.videosAsked;
    if (isNotShowAds) {
        // Ads are off: every reward is granted without a video.
        ++counts.rewardsGranted;
        if (complete) complete();
        return;
    }
    // The barrier stays up until a rewarded handler or ShowNoVideoNotice lifts it. The two actions
    // below overwrite those of an earlier request, so the handlers serve the latest one.
    Barrier(true);
    failAction = std::move(fail);
    completeAction = std::move(complete);
    Services& services = Services::Of(world());
    if (services.mediation().IsRewardedVideoAvailable()) {
        Log::Message("Reward Showing");
        SetLastTimeShowAd();
        ShowVideo();
    } else if (services.internetReachability() != NetworkReachability::NotReachable) {
        // The close button is hidden for the length of the wait; WaitForVideo brings it back at
        // its end.
        SetActive(closeLoadingButton, false);
        LoadingPanel(true);
        StartRoutine(WaitForVideo());
    } else {
        ShowNoVideoNotice(PopupMessages::NotConnectInternet);
    }
}

void ISAdsManager::ShowVideo() {
    Push(FireBaseEventID::AD_VIDEO_SHOW);
    Services::Of(world()).mediation().ShowRewardedVideo();
    isIgnorePause = true;
}

void ISAdsManager::ShowNoVideoNotice(const char* message) {
    ++counts.noticesShown;
    // The popup may close when failAction already belongs to another request, so its value is
    // copied now. The closure needs self only for the count; fail runs even if the manager is
    // gone.
    Action fail = failAction;
    Ref<ISAdsManager> self(this);
    Action closed = [self, fail] {
        if (self) ++self->counts.noticesClosed;
        if (fail) fail();
    };
    UiManager* ui = UiManager::Instance();
    if (ui && ui->confirmPopup)
        ui->confirmPopup->ShowConfirmToClose("布告", message, "好", closed);
    else
        closed();  // no dialog in this scene: the request fails at once
    Barrier(false);
}

// The loop waits one step before its first look and ends on a video or on the timeout, so
// availability is asked once more afterwards to tell the two apart.
Routine ISAdsManager::WaitForVideo() {
    AdMediation* mediation = &Services::Of(world()).mediation();
    float timer = 0;
    do {
        co_await RealSeconds(kVideoWaitStep);
        timer += world().time().fixedDeltaTime();
    } while (!mediation->IsRewardedVideoAvailable() && timer < kVideoWaitSeconds);
    LoadingPanel(false);
    if (mediation->IsRewardedVideoAvailable()) {
        ShowVideo();
    } else {
        ShowNoVideoNotice(PopupMessages::HaveNotVideoAds);
    }
    SetActive(closeLoadingButton, true);
}

void ISAdsManager::LoadAds() {
    if (isNotShowAds) return;
    Services::Of(world()).mediation().LoadBanner(AdMediation::BannerPosition::Bottom);
    Push(FireBaseEventID::AD_BANNER_SHOW);
    LoadInterstitial();
}

void ISAdsManager::LoadAdsWithoutBanner() {
    if (isNotShowAds) return;
    LoadInterstitial();
}

// Clears isIgnorePause for every caller, including a CheckAndShowInterstitial that found no ad
// ready.
void ISAdsManager::LoadInterstitial() {
    Push(FireBaseEventID::AD_INTERSTITIAL_LOAD);
    isIgnorePause = false;
    Services::Of(world()).mediation().LoadInterstitial();
}

void ISAdsManager::LoadOpenAds() {
    if (isNotShowAds) return;
    if (GoogleAdmobController* admob = GoogleAdmobController::Instance()) admob->LoadAppOpenAd();
}

void ISAdsManager::ShowBanner() {
    if (isNotShowAds) return;
    Services::Of(world()).mediation().DisplayBanner();
}

// Works with ads switched off as well, unlike ShowBanner.
void ISAdsManager::VisibleBanner() {
    Services::Of(world()).mediation().HideBanner();
}

void ISAdsManager::CheckAndShowOpenAds(OpenAdType type) {
    if (isNotShowAds) return;
    SettingsStore& store = world().store();
    // With ads switched off the method has already returned, so the first launch is not used up.
    if (store.GetInt(SaveKeyName::FirstOpened, 0) != 1) {
        // The very first launch never shows an app-open ad.
        store.SetInt(SaveKeyName::FirstOpened, 1);
        return;
    }
    RemoteConfig* remote = RemoteConfig::Instance();
    GoogleAdmobController* admob = GoogleAdmobController::Instance();
    if (!remote || !admob) return;
    const double sinceAd = SecondsSince(lastTimeShowAds);
    // On a return to the game the last condition measures the time spent in the background: 20 s
    // away with a limit of 30 s shows nothing. Before the first recorded pause it measures from
    // the value set in Start.
    const bool allowed = remote->IsTurnOn(type) && sinceAd >= remote->TimeBetweenInterAndOpenAds() &&
                         sinceAd >= remote->TimeBetween2OpenAds() &&
                         SecondsSince(lastTimePause) >= remote->TimeOpenAdsFromBackgroundToForceground();
    if (!allowed || !admob->IsAppOpenAdAvailable()) return;
    SetLastTimeShowAd();
    ++counts.openAdsShown;
    Log::Message(std::string("Show Open Ads ") + OpenAdTypeName(type));
    admob->ShowAdIfAvailable();
}

void ISAdsManager::OnApplicationPause(bool paused) {
    // The service hears of each pause and return, even when the manager's own bookkeeping is
    // skipped below.
    Services::Of(world()).mediation().OnApplicationPause(paused);
    if (isNotShowAds || isIgnorePause) return;
    if (paused)
        lastTimePause = world().time().unscaledTime();
    else
        CheckAndShowOpenAds(OpenAdType::BackToGame);
}

}  // namespace rg
