/*
 * Turns the reminder calendar into scheduled local notifications and logs what becomes of them.
 * Awake settles which instance stays and fetches the notification service; Start then registers
 * the channels and, after a short delay, has CreateNoticeFromData compute a delivery time per
 * reminder and hand it to SendNotification. A flag in the settings store stops later runs from
 * scheduling the calendar again. Delivery times are microseconds in UTC, while the calendar counts
 * days and hours in the player's local time.
 */
#include "services/NotificationManager.h"

#include "core/ClassInstance.h"
#include "core/SaveKeyName.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

namespace {

constexpr int64_t kMicros = 1000000;
constexpr int64_t kDay = 24 * 3600;

}  // namespace

NotificationManager* NotificationManager::Instance() {
    return ClassInstance<NotificationManager>::Get();
}

void NotificationManager::Awake() {
    if (NotificationManager* first = Instance(); first && first != this) {
        // The whole game object goes, not just this component. manager is still null here, which
        // makes the other methods of a duplicate return early.
        world().Destroy(&gameObject());
        return;
    }
    ClassInstance<NotificationManager>::Set(this);
    manager = &Services::Of(world()).notifications();
}

void NotificationManager::OnDestroy() {
    ClassInstance<NotificationManager>::Clear(this);
}

void NotificationManager::Start() {
    if (!manager) return;
    manager->RegisterChannel({ChannelId, "Default Game Channel", "Generic notifications"});
    manager->RegisterChannel({NewsChannelId, "News Channel", "News feed notifications"});
    manager->RegisterChannel({ReminderChannelId, "Reminder Channel", "Reminder notifications"});
    InitNotification();
}

void NotificationManager::OnEnable() {
    // The service has one slot per notice, so only the registered instance may fill it. The
    // delivery handler captures a bare this and relies on OnDisable to remove it.
    if (!manager || Instance() != this) return;
    manager->onNotificationDelivered = [this](const Notification& n) { StartRoutine(LogShown(n.id)); };
    manager->onNotificationExpired = [](const Notification& n) {
        Log::Message("The notification \"{}\" expired without being displayed", n.title);
    };
}

void NotificationManager::OnDisable() {
    // The same test as in OnEnable keeps a duplicate from clearing the handlers of the first
    // instance.
    if (!manager || Instance() != this) return;
    manager->onNotificationDelivered = nullptr;
    manager->onNotificationExpired = nullptr;
}

Routine NotificationManager::LogShown(int id) {
    co_await NextFrame();
    QueueEvent("The notification " + std::to_string(id) + " was shown while the game was in front");
}

void NotificationManager::InitNotification() {
    StartRoutine(DelayCreateNotice());
}

Routine NotificationManager::DelayCreateNotice() {
    co_await Seconds(kDelayCreate);
    CreateNoticeFromData();
}

void NotificationManager::CreateNoticeFromData() {
    SettingsStore& store = world().store();
    if (store.GetInt(SaveKeyName::NoticeCreated, 0) == 1) return;  // once per installation
    Log::Message("***-> Start Create notification");
    const int64_t now = world().wallClock().UnixMicros();
    const int64_t nowSeconds = now / kMicros;
    const int64_t offset = world().wallClock().UtcOffsetSeconds(nowSeconds);
    // Today's midnight where the player is, as a moment in UTC.
    const int64_t localSeconds = nowSeconds + offset;
    // Rounds down for moments before 1970 too, where plain division would round towards zero: -1
    // becomes -86400 / 86400 = -1, the day before, and not 0.
    const int64_t localDay = (localSeconds >= 0 ? localSeconds : localSeconds - kDay + 1) / kDay;
    // At 100000 s with an offset of 25200 s, the local time is 125200 s and the local day is 1, so
    // midnight is 86400 - 25200 = 61200 s in UTC.
    const int64_t midnight = (localDay * kDay - offset) * kMicros;
    if (noticeCalendar) {
        for (const InDayTimer& day : noticeCalendar->inDayTimers) {
            for (const TimerAndContent& reminder : day.indayTimer) {
                const int64_t base = day.isFromCurrentTime ? now : midnight;
                // dayIndex starts at 1, so the first day adds nothing; day 2 with timer 9 adds
                // 86400 + 32400 = 118800 s. The casts come before the products because a single
                // day in microseconds exceeds 32 bits.
                const int64_t delivery = base + (static_cast<int64_t>(day.dayIndex) - 1) * kDay * kMicros +
                                         static_cast<int64_t>(reminder.timer) * 3600 * kMicros;
                deliverTime = delivery;
                titleNotice = reminder.title;
                msgContent = reminder.content;
                SendNotification(reminder.title, reminder.content, delivery, 1, false, "");
            }
        }
    }
    Log::Message("***-> Finish Create notification");
    store.SetInt(SaveKeyName::NoticeCreated, 1);
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           int64_t deliveryTime, std::optional<int> badgeNumber,
                                           bool reschedule, const std::string& channelId) {
    if (!manager) return;
    std::optional<Notification> made = manager->CreateNotification();
    if (!made) return;
    made->title = title;
    made->body = body;
    // The channel travels in the group field; an empty channelId, as the calendar reminders pass,
    // selects ChannelId.
    made->group = channelId.empty() ? ChannelId : channelId;
    made->deliveryTimeMicros = deliveryTime;
    made->smallIcon = "icon_0";
    made->largeIcon = "icon_1";
    if (badgeNumber) made->badgeNumber = badgeNumber;
    notification = made;
    // The result is a reference, so setting reschedule changes the entry just returned, while
    // notificationToDisplay keeps a copy that later changes to the entry do not reach.
    PendingNotification& pending = manager->ScheduleNotification(*made);
    pending.reschedule = reschedule;
    notificationToDisplay = pending;
    Log::Message("Queued notification {} for {}: {} - {}", pending.notification.id,
                 Services::Of(world()).LocalTimeText(deliveryTime), title, body);
}

void NotificationManager::CancelPendingNotificationItem(const PendingNotification& pending) {
    if (!manager) return;
    // The id is copied first, because pending may refer to an entry that the cancellation removes.
    const int id = pending.notification.id;
    manager->CancelNotification(id);
    Log::Message("Cancelled notification {}", id);
}

void NotificationManager::QueueEvent(const std::string& text) {
    Log::Message(text);
}

}  // namespace rg
