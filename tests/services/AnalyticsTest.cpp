/*
 * Checks how the event wrapper builds names from ids, levels and suffixes, and when its events
 * reach the analytics service. A test pushes through `Analytic()` and reads what arrived through
 * `Service()`, while a LogCapture shows what was logged, so an event that was only logged can be
 * told from one that was sent. `Game` steps past start-up and leaves a mark, which lets a test
 * look at its own events alone. The start-up tests build TestGame directly, since they must change
 * the device profile before the scene exists.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppOpenAds.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"
#include "services/FirebaseAnalyticEvent.h"
#include "support/TestGame.h"

namespace {

using namespace rg;
using rgtest::TestGame;

// Dereferenced with no null check, so call it only once a game has been built.
FirebaseAnalyticEvent& Analytic() {
    return *FirebaseAnalyticEvent::Instance();
}
Analytics& Service(World& w) {
    return Services::Of(w).analytics();
}
std::vector<std::string> Sent(World& w) {
    return Service(w).RecentNames();
}

// The shipped scene with the analytics service ready and the version of the example, 1.2.3.
struct Game {
    TestGame game{{}};
    Game() {
        // Steps past the dependency check; an event pushed before that is held back and would
        // arrive later, among the test's own.
        game.Step(2);
        Analytic().appVersion = "123";
        // Logged on the service directly, so the mark gets no version or level and does not count
        // as a push of the wrapper.
        Service(game.world()).LogEvent("-");  // a mark: what follows is the test's
    }
    World& world() { return game.world(); }
    // Searches from the back for the latest mark; the base of that reverse iterator is the element
    // just after it, so the mark itself is left out. With no mark in the list, the whole list
    // comes back.
    std::vector<std::string> SentSinceMark() {
        std::vector<std::string> all = Sent(world());
        auto mark = std::find(all.rbegin(), all.rend(), "-");
        return {mark.base(), all.end()};
    }
};

}  // namespace

// Every name form, from its id, the version, the level (zero-padded, never cut), the suffix and the replay
// mark.
TEST(AnalyticsNames, EveryFormOfEventName) {
    // `level` and `replay` go to the LevelManager, `storedLevel` to the saved CurrentLevel. The
    // win rows set the two levels apart to show which one is used: level 9 with 6 stored gives
    // 005.
    struct Case {
        const char* what;
        int level, replay, storedLevel;
        std::function<void()> push;
        const char* name;
    };
    // The table is built before any game exists, so the lambdas capture this pointer by reference
    // and read it only when run. It must be set for each case before `push` is called.
    FirebaseAnalyticEvent* a = nullptr;
    const Case cases[] = {
        {"the example", 5, 0, 1, [&] { a->PushEventVersionAndLevel(FireBaseEventID::LEVEL_P_, "_CP_2_1_3"); },
         "LEVEL_P_123_005_CP_2_1_3"},
        {"a replay adds its mark", 5, 3, 1, [&] { a->PushEvent(FireBaseEventID::LEVEL_PLAY_, ""); },
         "LEVEL_PLAY_123_005_X3"},
        {"four digits are kept", 1234, 0, 1, [&] { a->PushEvent(FireBaseEventID::LEVEL_PLAY_, ""); },
         "LEVEL_PLAY_123_1234"},
        {"a checkpoint number with no separator", 7, 0, 1,
         [&] { a->PushEvent(FireBaseEventID::LEVEL_CP_, "2"); }, "LEVEL_CP_123_0072"},
        {"the won level is the stored one less one", 9, 0, 6,
         [&] { a->PushEvent(FireBaseEventID::LEVEL_WIN_, ""); }, "LEVEL_WIN_123_005"},
        {"the won level with its replay mark", 9, 2, 6,
         [&] { a->PushEventVersionAndLevelWin(FireBaseEventID::LEVEL_WIN_, ""); }, "LEVEL_WIN_123_005_X2"},
        {"the version without a level", 3, 3, 1, [&] { a->PushEvent(FireBaseEventID::LV_CLAIM_, "_GUN_2"); },
         "LV_CLAIM_123_GUN_2"},
        {"the tutorial's step", 1, 0, 1, [&] { a->PushEvent(FireBaseEventID::TUTORIAL_STEP_, ""); },
         "TUTORIAL_STEP_1_123"},
        {"the tutorial's start", 1, 0, 1,
         [&] { a->PushEventWithVersion(FireBaseEventID::TUTORIAL_START_, ""); }, "TUTORIAL_START_123"},
        {"a name only", 5, 3, 1, [&] { a->PushEvent(FireBaseEventID::AD_VIDEO_SHOW, "ignored"); },
         "AD_VIDEO_SHOW"},
        {"a name with its suffix", 5, 0, 1,
         [&] { a->PushEventWithSuffix(FireBaseEventID::LEVEL_P_, std::string("_x")); }, "LEVEL_P__x"},
        {"a reward position", 5, 0, 1,
         [&] { a->PushEventWithPosition(FireBaseEventID::AD_VIDEO_REWARD, AdsRewardPos::X2_REWARD); },
         "AD_VIDEO_REWARDX2_REWARD"},
        {"a text name", 5, 0, 1, [&] { a->PushEvent(std::string("custom_event")); }, "custom_event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case keeps level, replay count and stored level from leaking into
        // the next one; `a` is fetched again to match.
        Game g;
        a = &Analytic();
        LevelManager::Instance()->currentLevel = c.level;
        LevelManager::Instance()->replayMaxLevel = c.replay;
        g.world().store().SetInt(SaveKeyName::CurrentLevel, c.storedLevel);
        LogCapture log;
        c.push();
        // Comparing the whole list also fails if the push sends a second event.
        EXPECT_EQ(g.SentSinceMark(), std::vector<std::string>{c.name});
        EXPECT_TRUE(log.Contains(std::string("-> FB_Event: ") + c.name));
    }
}

// Without a suffix nothing at all happens; in test mode events are logged and kept off the service.
TEST(AnalyticsNames, ANullSuffixDoesNothingAndTestModeOnlyLogs) {
    Game g;
    LogCapture log;
    // No suffix differs from an empty one: PushEvent with "" still sends its event, as the
    // LEVEL_PLAY_ rows above show.
    Analytic().PushEventWithSuffix(FireBaseEventID::LEVEL_P_, std::nullopt);
    EXPECT_TRUE(g.SentSinceMark().empty());
    EXPECT_EQ(log.Count("-> FB_Event"), 0);

    Analytic().TriggerTestMode(nullptr);
    EXPECT_TRUE(log.Contains("Test Fb"));
    Analytic().PushEvent(FireBaseEventID::AD_VIDEO_SHOW);
    EXPECT_TRUE(g.SentSinceMark().empty());
    EXPECT_TRUE(log.Contains("-> FB_Event: AD_VIDEO_SHOW"));
    Analytic().SetPushFirebase();
    Analytic().PushEvent(FireBaseEventID::AD_VIDEO_SHOW);
    // One entry, not two: the event pushed in test mode was dropped for the service, not queued
    // until sending came back on.
    EXPECT_EQ(g.SentSinceMark(), std::vector<std::string>{"AD_VIDEO_SHOW"});
}

// The loading screen's first event waits for the service's dependency check: it is logged at once and
// sent once the check has finished, not before.
TEST(AnalyticsStartUp, TheFirstLoadingEventIsSentOnceTheServiceIsReady) {
    TestGame::Options o;
    // Has to be set before the build, because the check runs during start-up. With 1 s, the event
    // is still held at 0.9 s and out by 1.1 s.
    o.beforeBuild = [](World& w) { Services::Of(w).editProfile().analytics.checkSeconds = 1; };
    TestGame game(o);
    ASSERT_FALSE(Analytic().isInited);
    LogCapture log;
    Analytic().PushEvent(FireBaseEventID::LOADING_START, "");
    EXPECT_TRUE(log.Contains("-> FB_Event: LOADING_START"));
    game.RunFor(0.9f);
    EXPECT_EQ(std::count(Sent(game.world()).begin(), Sent(game.world()).end(), "LOADING_START"), 0);
    game.RunFor(0.2f);
    EXPECT_TRUE(Analytic().isInited);
    const auto sent = Sent(game.world());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "LOADING_START"), 1);
    // A further second gives a repeated send time to show up.
    game.RunFor(1);
    const auto later = Sent(game.world());
    EXPECT_EQ(std::count(later.begin(), later.end(), "LOADING_START"), 1) << "sent once";
}

// A failed dependency check is logged and the wrapper carries on as ready.
TEST(AnalyticsStartUp, AFailedDependencyCheckIsLoggedAndStillCountsAsDone) {
    // Opened before the game is built, so that it catches the error logged during start-up.
    LogCapture log;
    TestGame::Options o;
    o.beforeBuild = [](World& w) { Services::Of(w).editProfile().analytics.dependenciesAvailable = false; };
    TestGame game(o);
    game.Step(2);
    EXPECT_TRUE(Analytic().isInited);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_EQ(Services::Of(game.world()).remote().fetches(), 0) << "no fetch without the service";
}

// Ad revenue goes as one event with its parameters in order, in both forms.
TEST(AnalyticsRevenue, BothImpressionFormsCarryTheirParametersInOrder) {
    Game g;
    // The network, unit and format reach the parameters, while "Revive" appears in none of them.
    // The platform and the currency are not in this data; the wrapper adds them.
    Analytic().PushAdImpresstion(ImpressionData{"NetA", "rewarded_video", "Bidding", "Revive", 0.0125});
    // The amount is in millionths of the currency unit: 2500 / 1,000,000 = 0.0025.
    Analytic().PushAdImpresstion(AdValue{"USD", 2500});
    const auto& events = Service(g.world()).recent();
    // Stops here if events are missing, since `size() - 2` would wrap around on a shorter list.
    ASSERT_GE(events.size(), 2u);
    const Analytics::Event& mediation = events[events.size() - 2];
    const Analytics::Event& appOpen = events.back();
    // A value that is not a string must be a double, or std::get throws. std::to_string prints six
    // decimals, hence 0.012500 for 0.0125.
    auto text = [](const Analytics::Parameter& p) {
        return std::holds_alternative<std::string>(p.value) ? std::get<std::string>(p.value)
                                                            : std::to_string(std::get<double>(p.value));
    };
    std::vector<std::string> got;
    for (const auto& p : mediation.parameters)
        got.push_back(p.name + "=" + text(p));
    EXPECT_EQ(got, (std::vector<std::string>{"ad_platform=ironSource", "ad_source=NetA",
                                             "ad_unit_name=rewarded_video", "ad_format=Bidding",
                                             "currency=USD", "value=0.012500"}));
    got.clear();
    for (const auto& p : appOpen.parameters)
        got.push_back(p.name + "=" + text(p));
    EXPECT_EQ(got, (std::vector<std::string>{"ad_platform=AdMob", "ad_source=AdMob", "currency=USD",
                                             "value=0.002500"}));
}

// The log file gets one JSON line per event; the memory keeps only the latest, however long the run.
TEST(AnalyticsLog, OneJsonLinePerEventAndABoundedMemory) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // file.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("railguard-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "analytics.jsonl").string();
    // A leftover file could add its lines to the count below.
    std::filesystem::remove(file);
    {
        // The inner block destroys the game before the file is read back.
        Game g;
        // Set after the constructor has logged its mark, so the file holds only the 1000 loads and
        // the one impression: 1001 lines.
        ASSERT_TRUE(Service(g.world()).SetLogFile(file));
        for (int i = 0; i < 1000; ++i)
            Analytic().PushEvent(FireBaseEventID::AD_INTERSTITIAL_LOAD);
        Analytic().PushAdImpresstion(AdValue{"USD", 1000});
        // Both lists have received more events than they keep, so a size equal to the limit shows
        // that they filled up and then dropped entries.
        EXPECT_EQ(Service(g.world()).recent().size(), Analytics::kRecent);
        EXPECT_EQ(Analytic().pushed.size(), FirebaseAnalyticEvent::kRecent);
    }
    std::ifstream in(file);
    std::string line;
    int lines = 0;
    nlohmann::json last;
    while (std::getline(in, line)) {
        ++lines;
        // parse throws on a malformed line, so each line has to be complete JSON by itself. After
        // the loop `last` holds the impression, the final event pushed.
        last = nlohmann::json::parse(line);
    }
    EXPECT_EQ(lines, 1001);
    EXPECT_EQ(last["event"], "ad_impression");
    EXPECT_EQ(last["parameters"]["ad_platform"], "AdMob");
    EXPECT_DOUBLE_EQ(last["parameters"]["value"].get<double>(), 0.001);
    std::filesystem::remove_all(dir);
}
