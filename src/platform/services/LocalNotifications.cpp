/*
 * Keeps scheduled notifications in two lists: pending ones, which wait for their time or a cancel,
 * and a short record of the latest scheduled. Update takes the due ones out of the first list and
 * reports each as delivered or expired, as the profile says. Nothing comes due between calls of
 * Update.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>

#include "platform/services/Services.h"

namespace rg {

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& c : channels_)
        if (c.id == channel.id) {
            // Registering an id again replaces the channel where it stands.
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

std::optional<Notification> LocalNotifications::CreateNotification() const {
    if (!services_.profile().notifications.available) return std::nullopt;
    return Notification{};
}

PendingNotification& LocalNotifications::ScheduleNotification(Notification notification) {
    notification.id = nextId_++;
    if (scheduled_.size() >= kKept) scheduled_.pop_front();
    // Copied here first, because the next line moves the notification away.
    scheduled_.push_back(notification);
    pending_.push_back({std::move(notification), false});
    return pending_.back();
}

void LocalNotifications::CancelNotification(int id) {
    std::erase_if(pending_, [id](const PendingNotification& p) { return p.notification.id == id; });
}

void LocalNotifications::Update() {
    if (pending_.empty()) return;
    const int64_t now = services_.wallMicros();
    const bool deliver = services_.profile().notifications.deliver;
    // Due entries leave the list before a function is called, since that function may schedule or
    // cancel and so change pending_.
    std::vector<Notification> due;
    std::erase_if(pending_, [&](const PendingNotification& p) {
        if (p.notification.deliveryTimeMicros > now) return false;
        due.push_back(p.notification);
        return true;
    });
    for (const Notification& n : due) {
        if (deliver) {
            ++delivered_;
            if (onNotificationDelivered) onNotificationDelivered(n);
        } else {
            ++expired_;
            if (onNotificationExpired) onNotificationExpired(n);
        }
    }
}

}  // namespace rg
