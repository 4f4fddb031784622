#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rg {

class Services;

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct Notification {
    int id = 0;  // given when scheduled
    std::string title;
    std::string body;
    std::string group;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
    int64_t deliveryTimeMicros = 0;  // wall clock (UTC); a time in the past is kept as given
};

struct PendingNotification {
    Notification notification;
    bool reschedule = false;
};

// The device's local notifications: channels, scheduled notifications kept until delivered or
// cancelled and listable, and the delivered and expired notices. A due notification is delivered while
// the app runs when the profile delivers them, and expires unseen otherwise.
class LocalNotifications {
public:
    explicit LocalNotifications(Services& services) : services_(services) {}

    std::function<void(const Notification&)> onNotificationDelivered;
    std::function<void(const Notification&)> onNotificationExpired;

    void RegisterChannel(const NotificationChannel& channel);
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // A blank notification, or none when the service cannot make one.
    std::optional<Notification> CreateNotification() const;
    // Schedules it under a new id; the pending entry stays valid until the next schedule or cancel.
    PendingNotification& ScheduleNotification(Notification notification);
    void CancelNotification(int id);
    const std::vector<PendingNotification>& pending() const { return pending_; }
    // The latest notifications scheduled, as they were handed over, delivered or not (at most kKept).
    static constexpr size_t kKept = 64;
    const std::deque<Notification>& scheduled() const { return scheduled_; }
    int delivered() const { return delivered_; }
    int expired() const { return expired_; }

    void Update();

private:
    Services& services_;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
    std::deque<Notification> scheduled_;
    int nextId_ = 1;
    int delivered_ = 0;
    int expired_ = 0;
};

}  // namespace rg
