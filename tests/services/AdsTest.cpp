#include <gtest/gtest.h>

#include <functional>

#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AdScreen.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppOpenAds.h"
#include "platform/services/Attribution.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/GoogleAdmobController.h"
#include "services/ISAdsManager.h"
#include "services/RemoteConfig.h"
#include "support/TestGame.h"
#include "ui/Popup.h"
#include "ui/PopupMessages.h"
#include "ui/UiManager.h"

namespace {

using namespace rg;
using rgtest::TestGame;

// The shipped scene on a device whose ads answer as `device` says (by default at once, always filled),
// with every pacing interval at 0 unless a test sets one.
struct Ads {
    TestGame game;
    explicit Ads(const std::function<void(DeviceProfile&)>& device = nullptr, bool adsOff = false)
        : game(Options(device)) {
        // The fetch at start-up puts the served values in force; the test's own come after it.
        game.RunUntil([this] { return Remote().isFetched; }, 5);
        for (RemoteConfigKeys key :
             {RemoteConfigKeys::TimeBetween2Inter, RemoteConfigKeys::TimeBetweenInterAndVideoReward,
              RemoteConfigKeys::TimeBetweenInterAndOpenAds, RemoteConfigKeys::TimeBetween2OpenAds,
              RemoteConfigKeys::TimeOpenAdsFromBackgroundToForceground,
              RemoteConfigKeys::TimeBetween2InterChooseAbility})
            Remote().SetValue(key, 0);
        Remote().SetValue(RemoteConfigKeys::LevelStartShowInter, 1);
        Manager().isNotShowAds = adsOff;
        Manager().LoadAds();  // as the first loading's end does
        game.Step(3);         // the services start and the first ads load
    }
    static TestGame::Options Options(const std::function<void(DeviceProfile&)>& device) {
        TestGame::Options o;
        o.beforeBuild = [device](World& w) {
            if (device) device(Services::Of(w).editProfile());
        };
        return o;
    }
    World& world() { return game.world(); }
    ISAdsManager& Manager() { return *ISAdsManager::Instance(); }
    RemoteConfig& Remote() { return *RemoteConfig::Instance(); }
    AdScreen& Screen() { return Services::Of(world()).screen(); }
    Popup& Notice() { return *UiManager::Instance()->confirmPopup; }
    bool NoticeShows(const char* message) {
        return Notice().gameObject().activeSelf() && Notice().contentText->text() == message;
    }
    // Asks for a video and lets it play to its end; true when the reward came.
    bool WatchVideo() {
        bool rewarded = false;
        Manager().CheckAndShowVideoReward([&rewarded] { rewarded = true; });
        game.Step(5);
        return rewarded;
    }
    // The app goes to the background for `seconds` of real time and comes back.
    void Background(float seconds) {
        world().SetApplicationPause(true);
        game.RunFor(seconds);
        world().SetApplicationPause(false);
        game.Step(2);
    }
    bool InterstitialShown(InterAdType type) {
        const int before = Manager().counts.interstitialsShown;
        Manager().CheckAndShowInterstitial(type);
        const bool shown = Manager().counts.interstitialsShown > before;
        game.Step(5);  // it plays and closes; the next one loads
        return shown;
    }
};

}  // namespace

// The very first launch stores that it happened and shows no app-open ad; the next launch may.
TEST(AppOpenAds, TheFirstLaunchShowsNoneAndRemembersIt) {
    Ads ads;
    ASSERT_TRUE(GoogleAdmobController::Instance()->IsAppOpenAdAvailable());
    EXPECT_EQ(ads.world().store().GetInt(SaveKeyName::FirstOpened, 0), 0);
    ads.Manager().CheckAndShowOpenAds(OpenAdType::OpenApp);
    EXPECT_EQ(ads.world().store().GetInt(SaveKeyName::FirstOpened, 0), 1);
    EXPECT_EQ(ads.Manager().counts.openAdsShown, 0);
    ads.game.Step();
    EXPECT_FALSE(ads.Screen().showing());

    const AppOpenAd* first = GoogleAdmobController::Instance()->appOpenAd.get();
    ads.Manager().CheckAndShowOpenAds(OpenAdType::OpenApp);  // as on the second launch
    EXPECT_EQ(ads.Manager().counts.openAdsShown, 1);
    EXPECT_EQ(ads.Screen().kind(), AdScreen::Kind::AppOpen);
    ads.game.Step(6);
    EXPECT_FALSE(ads.Screen().showing());
    ASSERT_TRUE(GoogleAdmobController::Instance()->IsAppOpenAdAvailable());
    EXPECT_NE(GoogleAdmobController::Instance()->appOpenAd.get(), first)
        << "the shown ad let go, the next loaded";
}

// With ads switched off every reward is granted at once, and nothing is shown.
TEST(AdsOff, RewardsAtOnceAndNoAdOfAnyKind) {
    Ads ads(nullptr, true);
    ads.world().store().SetInt(SaveKeyName::FirstOpened, 1);
    int rewarded = 0, failed = 0;
    ads.Manager().CheckAndShowVideoReward([&] { ++rewarded; }, [&] { ++failed; });
    EXPECT_EQ(rewarded, 1) << "within the call";
    EXPECT_FALSE(UiManager::Instance()->barrierShown());
    ads.Manager().CheckAndShowInterstitial(InterAdType::NextStation);
    ads.Manager().CheckAndShowInterstitial(InterAdType::AfterChooseAbility);
    ads.Manager().CheckAndShowOpenAds(OpenAdType::BackToGame);
    ads.Manager().LoadAds();
    ads.game.Step(5);
    EXPECT_FALSE(ads.Screen().showing());
    EXPECT_EQ(ads.Screen().presented(), 0);
    EXPECT_FALSE(Services::Of(ads.world()).mediation().bannerVisible());
    EXPECT_EQ(failed, 0);
}

// Every full-screen ad shares one clock: 10 s after a rewarded video, an interstitial waits for the
// 30 s the video interval asks; past it, the next placement shows one.
TEST(AdPacing, AnInterstitialTenSecondsAfterAVideoWaitsForTheVideoInterval) {
    Ads ads;
    ads.Remote().SetValue(RemoteConfigKeys::TimeBetweenInterAndVideoReward, 30);
    ASSERT_TRUE(ads.WatchVideo());
    ads.game.RunFor(10);
    EXPECT_FALSE(ads.InterstitialShown(InterAdType::NextStation));
    ads.game.RunFor(20);
    EXPECT_TRUE(ads.InterstitialShown(InterAdType::NextStation));
    EXPECT_FALSE(ads.InterstitialShown(InterAdType::NoThankWinLose))
        << "the interstitial reset the clock too";
}

// The first level of interstitials holds every placement but the one after the ability choice; a
// placement switched off remotely never shows.
TEST(AdPacing, PlacementsBelowTheFirstInterstitialLevelAndSwitchedOff) {
    struct Case {
        const char* what;
        InterAdType type;
        int level, firstLevel, switchedOn;
        bool shown;
    };
    const Case cases[] = {
        {"the station below the first level", InterAdType::NextStation, 2, 3, 1, false},
        {"the station at the first level", InterAdType::NextStation, 3, 3, 1, true},
        {"after the ability choice, any level", InterAdType::AfterChooseAbility, 1, 3, 0, true},
        {"the station switched off (2 is not on)", InterAdType::NextStation, 5, 3, 2, false},
        {"the exit placement switched on", InterAdType::ExitGame, 5, 3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ads ads;
        LevelManager::Instance()->currentLevel = c.level;
        ads.Remote().SetValue(RemoteConfigKeys::LevelStartShowInter, c.firstLevel);
        RemoteConfigKeys key;
        ASSERT_TRUE(RemoteConfigKeyFromName(std::string("TurnOnInter_") + InterAdTypeName(c.type), key));
        ads.Remote().SetValue(key, c.switchedOn);
        EXPECT_EQ(ads.InterstitialShown(c.type), c.shown);
        EXPECT_EQ(ads.Manager().interstitialsAsked.back(), c.type);
    }
}

// A rewarded video sends the app to the background and back; that return is the video's own and shows
// no app-open ad. A real absence does.
TEST(AppOpenAds, NoneOnTheReturnFromAVideoOneAfterARealAbsence) {
    Ads ads;
    ads.world().store().SetInt(SaveKeyName::FirstOpened, 1);
    ads.Remote().SetValue(RemoteConfigKeys::TimeOpenAdsFromBackgroundToForceground, 5);
    ASSERT_TRUE(GoogleAdmobController::Instance()->IsAppOpenAdAvailable());
    ASSERT_TRUE(ads.WatchVideo());
    EXPECT_EQ(ads.Manager().counts.openAdsShown, 0);
    EXPECT_FALSE(ads.Manager().isIgnorePause);

    // The same return while the video is still on screen (isIgnorePause set) shows nothing either.
    ads.Manager().CheckAndShowVideoReward(nullptr);
    EXPECT_TRUE(ads.Manager().isIgnorePause);
    ads.world().SetApplicationPause(true);
    ads.world().SetApplicationPause(false);
    EXPECT_EQ(ads.Manager().counts.openAdsShown, 0);
    ads.game.Step(5);

    ads.Background(6);
    EXPECT_EQ(ads.Manager().counts.openAdsShown, 1);
}

// Without a video at hand the request waits in steps of 0.02 s of real time, each counting one fixed step
// (0.02 s) towards 3.0: 150 steps, about 5 s at 60 frames a second. Then it tells the player and fails.
TEST(RewardedVideo, TheWaitForAVideoIsThreeSecondsOfFixedStepsThenTheNoticeFails) {
    Ads ads([](DeviceProfile& p) { p.ads.videoFill = 0; });
    int rewarded = 0, failed = 0;
    ads.Manager().CheckAndShowVideoReward([&] { ++rewarded; }, [&] { ++failed; });
    UiManager& ui = *UiManager::Instance();
    EXPECT_TRUE(ui.barrierShown());
    EXPECT_TRUE(ui.loadingPanel->activeSelf());
    EXPECT_FALSE(ads.Manager().closeLoadingButton->gameObject().activeSelf());

    ads.game.RunFor(3.2f);
    EXPECT_TRUE(ui.loadingPanel->activeSelf()) << "3 s of real time is not 3 s of counted steps";
    EXPECT_FALSE(ads.NoticeShows(PopupMessages::HaveNotVideoAds));
    ads.game.RunFor(1.7f);
    EXPECT_TRUE(ui.loadingPanel->activeSelf()) << "148 steps counted";
    ads.game.RunFor(0.15f);
    EXPECT_FALSE(ui.loadingPanel->activeSelf());
    EXPECT_TRUE(ads.NoticeShows(PopupMessages::HaveNotVideoAds));
    EXPECT_EQ(ads.Notice().titleText->text(), "布告");
    EXPECT_FALSE(ui.barrierShown());
    EXPECT_TRUE(ads.Manager().closeLoadingButton->gameObject().activeSelf());
    EXPECT_EQ(failed, 0) << "the failure waits for the player";

    ads.game.Tap(*ads.Notice().confirmButton);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(ads.Manager().counts.noticesClosed, 1);
}

// A video that turns up during the wait is shown at once; the wait never touches the ad clock.
TEST(RewardedVideo, AVideoThatLoadsDuringTheWaitIsShown) {
    Ads ads([](DeviceProfile& p) {
        p.ads.loadSeconds = 1;
        p.ads.videoSeconds = 5;
    });
    ads.game.RunFor(0.2f);
    ASSERT_FALSE(Services::Of(ads.world()).mediation().IsRewardedVideoAvailable());
    const double clock = ads.Manager().lastTimeShowAds;
    bool rewarded = false;
    ads.Manager().CheckAndShowVideoReward([&] { rewarded = true; });
    ads.game.RunFor(1.2f);
    EXPECT_EQ(ads.Screen().kind(), AdScreen::Kind::RewardedVideo);
    EXPECT_FALSE(UiManager::Instance()->loadingPanel->activeSelf());
    EXPECT_EQ(ads.Manager().lastTimeShowAds, clock);
    ads.game.RunFor(5.1f);  // watched to its end
    EXPECT_TRUE(rewarded);
    EXPECT_GT(ads.Manager().lastTimeShowAds, clock) << "its closing sets the clock";
}

// The ways a video fails: no network tells the player at once; a video that fails to show fails at once;
// a video closed early earns nothing. None of them grants the reward, and the barrier always goes.
TEST(RewardedVideo, EachWayOfFailingRunsTheFailureOnceAndNeverTheReward) {
    struct Case {
        const char* what;
        std::function<void(DeviceProfile&)> device;
        const char* notice;  // the dialog the player must close, or none
        int failures;        // the failure continuation's runs once it settles
    };
    const Case cases[] = {
        {"no network", [](DeviceProfile& p) { p.network = NetworkReachability::NotReachable; },
         PopupMessages::NotConnectInternet, 1},
        {"fails to show", [](DeviceProfile& p) { p.ads.video = VideoOutcome::Fail; }, nullptr, 1},
        {"closed half-way",
         [](DeviceProfile& p) {
             p.ads.video = VideoOutcome::Close;
             p.ads.videoSeconds = 1;
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ads ads(c.device);
        int rewarded = 0, failed = 0;
        ads.Manager().CheckAndShowVideoReward([&] { ++rewarded; }, [&] { ++failed; });
        ads.game.RunFor(1.5f);
        if (c.notice) {
            ASSERT_TRUE(ads.NoticeShows(c.notice));
            ads.game.Tap(*ads.Notice().confirmButton);
        }
        EXPECT_EQ(failed, c.failures);
        EXPECT_EQ(rewarded, 0);
        EXPECT_FALSE(UiManager::Instance()->barrierShown());
        EXPECT_FALSE(ads.Manager().isIgnorePause);
    }
}

// Each paid impression goes to the attribution service and to analytics.
TEST(AdRevenue, AnImpressionIsReportedToAttributionAndAnalytics) {
    Ads ads([](DeviceProfile& p) { p.ads.revenueUsd = 0.25; });
    ASSERT_TRUE(ads.WatchVideo());
    Attribution& attribution = Services::Of(ads.world()).attribution();
    ASSERT_EQ(attribution.reports(), 1);
    EXPECT_EQ(attribution.recent().back().source, "ironsource_sdk");
    EXPECT_DOUBLE_EQ(attribution.totalUsd(), 0.25);
    const auto& events = Services::Of(ads.world()).analytics().recent();
    auto impression =
        std::find_if(events.begin(), events.end(), [](auto& e) { return e.name == "ad_impression"; });
    ASSERT_NE(impression, events.end());
    std::vector<std::string> names;
    for (const auto& p : impression->parameters)
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                               "currency", "value"}));
}
