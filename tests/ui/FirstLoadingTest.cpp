#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/SaveKeyName.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/FirebaseAnalyticEvent.h"
#include "support/StartedSession.h"
#include "support/TestGame.h"
#include "ui/LoadingUi.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::StartOn;

namespace {

LoadingUi& Loading() {
    return *UiManager::Instance()->loadingUi;
}

void Play(GameSession& s, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
        s.Step(GameSession::kFixedFrame);
}

template <class Events>
size_t Count(const Events& events, const std::string& name) {
    return static_cast<size_t>(std::count(events.begin(), events.end(), name));
}

}  // namespace

// The load's time: the quick one for every level load, for the first load too while the gun choice has not
// come up (its stored stage 0 or 1) and whenever the device is offline (no ad to wait for); only later and
// online does the first load take the full time.
TEST(FirstLoading, TheQuickTimeUnlessTheFirstLoadComesLaterInTheGame) {
    struct Case {
        int canShowSelectGun;
        bool isFast, offline;
        bool quick;
    };
    const Case cases[] = {{0, false, false, true}, {1, false, false, true}, {2, false, false, false},
                          {2, true, false, true},  {0, true, false, true},  {2, false, true, true}};
    rgtest::TestGame game{{}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CanShowSelectGun " << c.canShowSelectGun << ", isFast "
                                        << c.isFast << ", offline " << c.offline);
        game.world().store().SetInt(SaveKeyName::CanShowSelectGun, c.canShowSelectGun);
        Services::Of(game.world()).editProfile().network =
            c.offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
        Loading().ChangeFirstLoadingTime(c.isFast);
        EXPECT_FLOAT_EQ(Loading().firstLoadingTime, c.quick ? Loading().def->fastFirstLoadingTime
                                                            : Loading().def->defaultFirstLoadingTime);
    }
}

// Half-way through the first load, once an app-open ad has loaded, the ad is asked for (on a first launch
// it is not shown, and the launch is marked as had); not before.
TEST(FirstLoading, TheAppOpenAdIsAskedForHalfWayThrough) {
    auto session = StartOn({{SaveKeyName::CanShowSelectGun, 2}});
    ASSERT_TRUE(session);
    const LoadingUiDef& def = *Loading().def;
    SettingsStore& store = session->world().store();
    Play(*session, def.defaultFirstLoadingTime * 0.5f - 0.1f);
    EXPECT_EQ(store.GetInt(SaveKeyName::FirstOpened, 0), 0);
    Play(*session, def.defaultFirstLoadingTime * 0.5f + def.lastLoadingTime);
    EXPECT_EQ(store.GetInt(SaveKeyName::FirstOpened, 0), 1);
}

// The app's first load on its full time: reported as it starts and as it ends, the bar at 90 % after the
// load's time and full after the last stretch, the label's dots cycling until the load is over and then
// still.
TEST(FirstLoading, TheFirstLoadRunsItsBarAndLabelThenReportsItsEnd) {
    auto session = StartOn({{SaveKeyName::CanShowSelectGun, 2}, {SaveKeyName::TutorialShowed, 1}});
    ASSERT_TRUE(session);
    LoadingUi& loading = Loading();
    const LoadingUiDef& def = *loading.def;
    const auto& events = FirebaseAnalyticEvent::Instance()->pushed;
    EXPECT_TRUE(loading.isShown());
    EXPECT_TRUE(loading.isLoading);
    EXPECT_FLOAT_EQ(loading.firstLoadingTime, def.defaultFirstLoadingTime);
    EXPECT_EQ(Count(events, "LOADING_START"), 1u);
    EXPECT_EQ(Count(events, "LOADING_END"), 0u);

    std::vector<std::string> labels;
    for (int i = 0; i < 6; ++i) {
        labels.push_back(loading.loadingText->text());
        Play(*session, def.labelStepTime);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"加载中", "加载中.", "加载中..", "加载中...", "加载中....",
                                                "加载中"}));
    Play(*session, def.defaultFirstLoadingTime - 6 * def.labelStepTime);
    EXPECT_NEAR(loading.processFillImg->fillAmount(), def.barBeforeEnd, 0.02);
    EXPECT_EQ(Count(events, "LOADING_END"), 0u);
    Play(*session, def.lastLoadingTime + 0.05f);
    EXPECT_FLOAT_EQ(loading.processFillImg->fillAmount(), 1);
    EXPECT_EQ(Count(events, "LOADING_END"), 1u);
    EXPECT_FALSE(loading.isLoading);
    EXPECT_TRUE(loading.isFirstTimeLoaded);
    const std::string still = loading.loadingText->text();
    Play(*session, 3 * def.labelStepTime);
    EXPECT_EQ(loading.loadingText->text(), still) << "the label stops with the load";
    Play(*session, def.endDelay + def.fadingTime + 0.1f);
    EXPECT_FALSE(loading.isShown());
    EXPECT_TRUE(UiManager::Instance()->homePage->activeSelf());
}
