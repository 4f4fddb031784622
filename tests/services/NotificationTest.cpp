#include <gtest/gtest.h>

#include "core/SaveKeyName.h"
#include "platform/log/Log.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"
#include "services/NotificationManager.h"
#include "support/TestGame.h"

namespace {

using namespace rg;
using rgtest::TestGame;

constexpr int64_t kHour = 3600LL * 1000000;
constexpr int64_t kOffset = 7 * 3600;  // the player's zone, UTC+7
// 2026-03-10 21:00 where the player is (14:00 UTC).
constexpr int64_t kNine = 1773151200LL * 1000000;
// That day's midnight where the player is.
constexpr int64_t kMidnight = kNine - 21 * kHour;

// The shipped scene on the evening of a launch, with the reminder calendar `calendar` and the store `noted`
// as a finished first run may have left it.
struct Launch {
    NoticeCalendar calendar;
    TestGame game;
    Launch(NoticeCalendar c, bool created) : calendar(std::move(c)), game(Options(created)) {
        NotificationManager::Instance()->noticeCalendar = &calendar;
    }
    static TestGame::Options Options(bool created) {
        TestGame::Options o;
        o.beforeBuild = [created](World& w) {
            w.wallClock().Set(kNine, kOffset);
            if (created) w.store().SetInt(SaveKeyName::NoticeCreated, 1);
        };
        return o;
    }
    LocalNotifications& Device() { return Services::Of(game.world()).notifications(); }
};

NoticeCalendar Calendar() {
    NoticeCalendar c;
    c.inDayTimers = {{"Day 1", 1, false, {{20, "Back?", "The train waits."}}},  // 20:00 today: already past
                     {"Empty", 2, false, {}},
                     {"Day 2", 2, false, {{9, "Morning", "A new level."}, {18, "Evening", "A boss."}}},
                     {"Later today", 1, true, {{3, "Soon", "Three hours on."}}}};
    return c;
}

}  // namespace

// Two seconds after the first launch every reminder is handed to the device in calendar order: a day's
// hours count from its midnight, or from now when the day says so, and a reminder whose hour has passed
// keeps it. An empty day schedules nothing and stops nothing.
TEST(Reminders, TheCalendarIsScheduledAsWrittenTwoSecondsAfterTheFirstLaunch) {
    LogCapture log;
    Launch launch(Calendar(), false);
    launch.game.RunFor(1.9f);
    EXPECT_TRUE(launch.Device().pending().empty());
    launch.game.RunFor(0.2f);
    const auto& pending = launch.Device().scheduled();
    ASSERT_EQ(pending.size(), 4u);
    const int64_t expected[] = {kMidnight + 20 * kHour, kMidnight + 24 * kHour + 9 * kHour,
                                kMidnight + 24 * kHour + 18 * kHour, kNine + 3 * kHour};
    const char* titles[] = {"Back?", "Morning", "Evening", "Soon"};
    for (size_t i = 0; i < pending.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        const Notification& n = pending[i];
        EXPECT_EQ(n.title, titles[i]);
        EXPECT_EQ(n.deliveryTimeMicros, expected[i]);
        EXPECT_EQ(n.group, "game_channel0");
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        EXPECT_EQ(n.badgeNumber, 1);
    }
    EXPECT_LT(pending[0].deliveryTimeMicros, kNine) << "in the past, and handed over unchanged";
    EXPECT_EQ(launch.Device().pending().size(), 3u) << "the past one is shown at once";
    EXPECT_FALSE(launch.Device().pending().front().reschedule);
    EXPECT_EQ(launch.game.world().store().GetInt(SaveKeyName::NoticeCreated, 0), 1);
    EXPECT_TRUE(log.Contains("***-> Start Create notification"));
    EXPECT_TRUE(log.Contains("***-> Finish Create notification"));
    EXPECT_EQ(launch.Device().channels().size(), 3u);
    EXPECT_EQ(launch.Device().channels()[2].id, "reminder_channel1");
}

// A later launch schedules nothing, whatever the calendar says now.
TEST(Reminders, OncePerInstallation) {
    NoticeCalendar changed = Calendar();
    changed.inDayTimers.push_back({"New", 3, false, {{10, "New", "New text."}}});
    LogCapture log;
    Launch launch(changed, true);
    launch.game.RunFor(3);
    EXPECT_TRUE(launch.Device().pending().empty());
    EXPECT_FALSE(log.Contains("***-> Start Create notification"));
}

// While the game runs, a due reminder is delivered and noted a frame later; on a device that does not
// show them it expires unseen. Either way it leaves the pending list.
TEST(Reminders, ADueReminderIsDeliveredOrExpires) {
    for (bool deliver : {true, false}) {
        SCOPED_TRACE(deliver ? "delivered" : "expired");
        LogCapture log;
        Launch launch(Calendar(), false);
        Services::Of(launch.game.world()).editProfile().notifications.deliver = deliver;
        launch.game.RunFor(2.2f);
        ASSERT_EQ(launch.Device().pending().size(), 3u) << "the past one went at once";
        EXPECT_EQ(launch.Device().delivered() + launch.Device().expired(), 1);
        EXPECT_EQ(log.Contains("was shown while the game was in front"), deliver);
        EXPECT_EQ(log.Contains("\"Back?\" expired without being displayed"), !deliver);
        launch.game.world().wallClock().Set(kNine + 4 * kHour, kOffset);
        launch.game.Step(2);
        EXPECT_EQ(launch.Device().pending().size(), 2u);
    }
}

// A device whose service makes no notifications gets none, and the calendar still counts as done.
TEST(Reminders, ADeviceWithoutTheServiceGetsNone) {
    Launch launch(Calendar(), false);
    Services::Of(launch.game.world()).editProfile().notifications.available = false;
    launch.game.RunFor(2.2f);
    EXPECT_TRUE(launch.Device().pending().empty());
    EXPECT_EQ(launch.game.world().store().GetInt(SaveKeyName::NoticeCreated, 0), 1);
}
