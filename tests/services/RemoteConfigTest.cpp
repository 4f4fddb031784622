#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SettingsStore.h"
#include "services/RemoteConfig.h"
#include "support/TestGame.h"

namespace {

using namespace rg;
using rgtest::TestGame;

RemoteConfig& Remote() {
    return *RemoteConfig::Instance();
}

// One run of the game on a device whose remote configuration serves `served` (or cannot be reached),
// starting from the integers `stored` of an earlier run.
struct GameRun {
    TestGame game;
    GameRun(const std::map<std::string, int>& stored, const std::function<void(DeviceProfile&)>& device)
        : game(Options(stored, device)) {}
    static TestGame::Options Options(const std::map<std::string, int>& stored,
                                     const std::function<void(DeviceProfile&)>& device) {
        TestGame::Options o;
        o.beforeBuild = [stored, device](World& w) {
            for (const auto& [key, value] : stored)
                w.store().SetInt(key, value);
            if (device) device(Services::Of(w).editProfile());
        };
        return o;
    }
    // What the run leaves in the store when the app quits.
    std::map<std::string, int> Quit() {
        game.world().Quit();
        std::map<std::string, int> out;
        for (int i = 0; i < kRemoteConfigKeyCount; ++i) {
            const char* key = RemoteConfigKeyName(static_cast<RemoteConfigKeys>(i));
            if (game.world().store().HasKey(key)) out[key] = game.world().store().GetInt(key);
        }
        return out;
    }
};

void Offline(DeviceProfile& p) {
    p.network = NetworkReachability::NotReachable;
}

std::function<void(DeviceProfile&)> Serving(std::map<std::string, std::string> values) {
    return [values](DeviceProfile& p) { p.remote.values = values; };
}

int Default(RemoteConfigKeys key) {
    return Remote().infos[static_cast<size_t>(key)].defaultValue;
}

}  // namespace

// The first run without a network: every value is its default, and nothing is stored at quit.
TEST(RemoteConfigRuns, AFirstRunOfflineKeepsTheDefaultsAndStoresNothing) {
    LogCapture log;
    GameRun run({}, Offline);
    run.game.RunFor(1);
    EXPECT_FALSE(Remote().isFetched);
    EXPECT_TRUE(log.Contains("Fetch encountered an error."));
    EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
    ASSERT_EQ(Remote().infos.size(), static_cast<size_t>(kRemoteConfigKeyCount));
    for (int i = 0; i < kRemoteConfigKeyCount; ++i) {
        const RemoteConfigInfo& info = Remote().infos[static_cast<size_t>(i)];
        EXPECT_EQ(static_cast<int>(info.remoteConfigInfo), i) << "entry N is key N";
        EXPECT_EQ(info.value, info.defaultValue) << RemoteConfigKeyName(info.remoteConfigInfo);
    }
    EXPECT_EQ(Remote().LevelStartShowInter(), Default(RemoteConfigKeys::LevelStartShowInter));
    EXPECT_EQ(Remote().ChangeGunCooldown(), Default(RemoteConfigKeys::ChangeGunCooldown));
    EXPECT_TRUE(run.Quit().empty());
}

// A fetched value is in force at once and stored at quit; the next run has it from its first frame, even
// offline.
TEST(RemoteConfigRuns, FetchedValuesAreInForceOnTheNextRunFromTheFirstFrame) {
    std::map<std::string, int> stored;
    {
        GameRun first({}, Serving({{"TimeBetween2Inter", "77"}, {"ChangeGunCooldown", " 12 "}}));
        first.game.RunFor(1);
        ASSERT_TRUE(Remote().isFetched);
        EXPECT_EQ(Remote().TimeBetween2Inter(), 77);
        EXPECT_EQ(Remote().ChangeGunCooldown(), 12);
        stored = first.Quit();
    }
    EXPECT_EQ(stored.size(), static_cast<size_t>(kRemoteConfigKeyCount)) << "every value is stored";
    EXPECT_EQ(stored["TimeBetween2Inter"], 77);
    GameRun second(stored, Offline);
    EXPECT_EQ(Remote().TimeBetween2Inter(), 77) << "before any fetch";
    EXPECT_EQ(Remote().ChangeGunCooldown(), 12);
    second.game.RunFor(1);
    EXPECT_EQ(Remote().TimeBetween2Inter(), 77);
}

// Only 1 switches a placement on; the after-ability range holds both its ends.
TEST(RemoteConfigReaders, OnlyOneIsOnAndTheRangeIsInclusive) {
    GameRun run({}, Offline);
    const int switches[] = {1, 0, 2, -1};
    for (int value : switches) {
        SCOPED_TRACE(value);
        Remote().SetValue(RemoteConfigKeys::TurnOnInter_NextStation, value);
        Remote().SetValue(RemoteConfigKeys::TurnOnOpenAd_BackToGame, value);
        EXPECT_EQ(Remote().IsTurnOn(InterAdType::NextStation), value == 1);
        EXPECT_EQ(Remote().IsTurnOn(OpenAdType::BackToGame), value == 1);
    }
    EXPECT_FALSE(Remote().IsTurnOn(InterAdType::NextStationChooseBothAbility)) << "its key is off by default";

    Remote().SetValue(RemoteConfigKeys::TurnOnInter_AfterChooseAbility, 1);
    Remote().SetValue(RemoteConfigKeys::LevelStartShowInterAfterChooseAbility, 7);
    Remote().SetValue(RemoteConfigKeys::LevelFinishShowInterAfterChooseAbility, 7);
    for (int level : {6, 7, 8}) {
        LevelManager::Instance()->currentLevel = level;
        EXPECT_EQ(Remote().InLevelShowInterChooseAbility(), level == 7) << "level " << level;
    }
    Remote().SetValue(RemoteConfigKeys::TurnOnInter_AfterChooseAbility, 2);
    LevelManager::Instance()->currentLevel = 7;
    EXPECT_FALSE(Remote().InLevelShowInterChooseAbility());
}

// A fetched text that is not a whole number stops the pass: the keys before it are updated, those after
// keep their values, and the pass's closing lines are not logged.
TEST(RemoteConfigFetch, ANonNumericValueStopsThePassWhereItStands) {
    LogCapture log;
    GameRun run(
        {},
        Serving({{"LevelStartShowInter", "9"}, {"TimeBetween2Inter", "fast"}, {"ChangeGunCooldown", "5"}}));
    run.game.RunFor(1);
    EXPECT_TRUE(Remote().isFetched);
    EXPECT_EQ(Remote().LevelStartShowInter(), 9) << "before it: updated";
    EXPECT_EQ(Remote().TimeBetween2Inter(), Default(RemoteConfigKeys::TimeBetween2Inter));
    EXPECT_EQ(Remote().ChangeGunCooldown(), Default(RemoteConfigKeys::ChangeGunCooldown)) << "after it: kept";
    EXPECT_TRUE(log.Contains("LevelStartShowInter - 9"));
    EXPECT_TRUE(log.Contains("TimeBetween2Inter is not a whole number: \"fast\""));
    EXPECT_FALSE(log.Contains("Data fetched......"));
}

// Values that would break play are not obeyed: a negative interval or cooldown, or a level range upside
// down, gives way to the default with a warning, fetched or stored.
TEST(RemoteConfigFetch, ValuesThatWouldBreakPlayGiveWayToTheDefaults) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> served;
        std::map<std::string, int> stored;
        RemoteConfigKeys key;
        int expected;  // -1: the key's default
    };
    const Case cases[] = {
        {"a negative cooldown", {{"ChangeGunCooldown", "-5"}}, {}, RemoteConfigKeys::ChangeGunCooldown, -1},
        {"a negative interval",
         {{"TimeBetween2OpenAds", "-1"}},
         {},
         RemoteConfigKeys::TimeBetween2OpenAds,
         -1},
        {"level 0 for the interstitials",
         {{"LevelStartShowInter", "0"}},
         {},
         RemoteConfigKeys::LevelStartShowInter,
         -1},
        {"a cooldown of 0 is fine", {{"ChangeGunCooldown", "0"}}, {}, RemoteConfigKeys::ChangeGunCooldown, 0},
        {"a range upside down",
         {{"LevelStartShowInterAfterChooseAbility", "12"}, {"LevelFinishShowInterAfterChooseAbility", "4"}},
         {},
         RemoteConfigKeys::LevelFinishShowInterAfterChooseAbility,
         -1},
        {"a stored negative interval",
         {},
         {{"TimeBetween2Inter", -30}},
         RemoteConfigKeys::TimeBetween2Inter,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        GameRun run(c.stored, Serving(c.served));
        run.game.RunFor(1);
        ASSERT_TRUE(Remote().isFetched);
        EXPECT_EQ(Remote().Value(c.key), c.expected < 0 ? Default(c.key) : c.expected);
        EXPECT_EQ(log.Count("stays in force") + log.Count("stay in force"), c.expected < 0 ? 1 : 0);
        EXPECT_LE(Remote().LevelStartShowInterAfterChooseAbility(),
                  Remote().LevelFinishShowInterAfterChooseAbility());
    }
}

// The other ways a fetch ends are only logged; the values in force stay.
TEST(RemoteConfigFetch, ThrottledPendingAndCanceledFetchesOnlyLog) {
    struct Case {
        FetchOutcome outcome;
        const char* line;
    };
    const Case cases[] = {{FetchOutcome::Throttled, "Fetch throttled until "},
                          {FetchOutcome::Pending, "Latest Fetch call still pending."},
                          {FetchOutcome::Canceled, "Fetch canceled."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        GameRun run({{"TimeBetween2Inter", 44}}, [&c](DeviceProfile& p) {
            p.remote.fetch = c.outcome;
            p.remote.values = {{"TimeBetween2Inter", "1"}};
            p.remote.throttleSeconds = 600;
        });
        run.game.RunFor(1);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_FALSE(Remote().isFetched);
        EXPECT_EQ(Remote().TimeBetween2Inter(), 44);
    }
}
