/*
 * Owns the service objects of a world and gives them a shared profile, clock and delivery queue.
 * Services post their answers with Deliver, and Update runs those that are due after moving the ad
 * screen and notifications along. Of ties the object to its world; until then both clocks read 0.
 */
#include "platform/services/Services.h"

#include <algorithm>
#include <ctime>

#include "platform/services/AdMediation.h"
#include "platform/services/AdScreen.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppOpenAds.h"
#include "platform/services/Attribution.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ReviewManager.h"
#include "platform/services/Vibrator.h"
#include "platform/world/World.h"

namespace rg {

Services& Services::Of(World& world) {
    Services& s = world.Static<Services>();
    s.world_ = &world;
    return s;
}

// Each part given *this gets it half built: world_ is still null and later parts do not exist, so
// a constructor must not reach for them.
Services::Services()
    : screen_(std::make_unique<AdScreen>(*this)),
      mediation_(std::make_unique<AdMediation>(*this)),
      appOpen_(std::make_unique<AppOpenAds>(*this)),
      attribution_(std::make_unique<Attribution>()),
      analytics_(std::make_unique<Analytics>(*this)),
      remote_(std::make_unique<RemoteSettings>(*this)),
      notifications_(std::make_unique<LocalNotifications>(*this)),
      vibrator_(std::make_unique<Vibrator>(*this)) {}

Services::~Services() = default;

double Services::now() const {
    return world_ ? world_->time().unscaledTime() : 0.0;
}

int64_t Services::wallMicros() const {
    return world_ ? world_->wallClock().UnixMicros() : 0;
}

void Services::SetProfile(const DeviceProfile& profile) {
    profile_ = profile;
    if (!world_) return;
    // The review sheet answers as the device does; without a network its request cannot reach the store.
    ReviewProfile& review = world_->Static<ReviewProfile>();
    review.requestError = profile.review.request;
    // An error the profile already names is kept; a missing network replaces only NoError.
    if (!profile.reachable() && review.requestError == ReviewErrorCode::NoError)
        review.requestError = ReviewErrorCode::NetworkUnreachable;
    review.launchError = profile.review.launch;
}

std::string Services::LocalTimeText(int64_t unixMicros) const {
    const int64_t seconds = unixMicros / 1000000;
    const int64_t offset = world_ ? world_->wallClock().UtcOffsetSeconds(seconds) : 0;
    // The offset is added first and the sum read as UTC, so the host's own time zone plays no
    // part: 0 with an offset of 3600 gives 1970-01-01 01:00:00.
    std::time_t local = static_cast<std::time_t>(seconds + offset);
    std::tm tm{};
    gmtime_r(&local, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

void Services::Deliver(float delay, std::function<void()> call) {
    pending_.push_back({now() + std::max(0.0f, delay), nextOrder_++, std::move(call)});
}

void Services::Update() {
    screen_->Update();
    notifications_->Update();
    // Only what was posted before this update: a call posting another waits for a later frame.
    const uint64_t before = nextOrder_;
    const double t = now();
    // Each pass picks the earliest due time, then the lowest order: due 2.0 (order 5), 1.5 (order
    // 7) and 1.5 (order 6) run as 6, 7, 5.
    for (;;) {
        auto next = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->order < before && it->due <= t &&
                (next == pending_.end() || it->due < next->due ||
                 (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == pending_.end()) break;
        // Taken out before it runs, since the call may post another and so reallocate pending_.
        std::function<void()> call = std::move(next->call);
        pending_.erase(next);
        call();
    }
}

}  // namespace rg
