#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/routine/Routine.h"
#include "platform/services/LocalNotifications.h"
#include "platform/world/Component.h"
#include "services/NoticeCalendar.h"

namespace rg {

// Schedules the reminder notifications once per installation from the calendar, on the device's local
// notification service. The first instance is the Instance; any later one destroys itself.
class NotificationManager : public Component {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr float kDelayCreate = 2;  // seconds after start, so the launch is not held up

    static NotificationManager* Instance();

    LocalNotifications* manager = nullptr;
    std::optional<Notification> notification;                  // the last one created
    std::optional<PendingNotification> notificationToDisplay;  // the last one scheduled
    const NoticeCalendar* noticeCalendar = nullptr;
    int64_t deliverTime = 0;  // wall clock (UTC) of the last reminder scheduled
    std::string titleNotice;
    std::string msgContent;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SendNotification(const std::string& title, const std::string& body, int64_t deliveryTime,
                          std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                          const std::string& channelId = "");
    void CancelPendingNotificationItem(const PendingNotification& pending);
    void InitNotification();
    void QueueEvent(const std::string& text);
    void CreateNoticeFromData();

private:
    Routine DelayCreateNotice();
    Routine LogShown(int id);
};

}  // namespace rg
