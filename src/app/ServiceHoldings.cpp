/*
 * Takes a snapshot of how much the services and the sound hold, and judges snapshots against caps
 * or an earlier snapshot. Of builds the list in a fixed order, and Over and KeepHighest pair items
 * by position rather than by name. A caller can fold many snapshots into a peak with KeepHighest
 * and then ask Over what outgrew its bound.
 */
#include "app/ServiceHoldings.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"
#include "platform/services/Vibrator.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"

namespace rg {

ServiceHoldings ServiceHoldings::Of(World& world) {
    ServiceHoldings h;
    Services& services = Services::Of(world);
    // Every call appends an item, even with a count of 0, so positions stay the same from one
    // snapshot to the next. A cap of 0 marks an item that must drain back.
    auto add = [&h](const char* what, size_t count, size_t cap) { h.items.push_back({what, count, cap}); };
    add("analytics events", services.analytics().recent().size(), Analytics::kRecent);
    add("ad revenues", services.attribution().recent().size(), Attribution::kRecent);
    add("vibrations", services.vibrator().recent().size(), Vibrator::kRecent);
    add("notifications kept", services.notifications().scheduled().size(), LocalNotifications::kKept);
    add("notifications pending", services.notifications().pending().size(), 0);
    add("answers due", services.pendingDeliveries(), 0);
    // HasInstance is asked first, and a missing instance is counted as holding nothing; the ads
    // manager below is treated the same way.
    const FirebaseAnalyticEvent* events =
        FirebaseAnalyticEvent::HasInstance() ? FirebaseAnalyticEvent::Instance() : nullptr;
    add("event names pushed", events ? events->pushed.size() : 0, FirebaseAnalyticEvent::kRecent);
    const ISAdsManager* ads = ISAdsManager::HasInstance() ? ISAdsManager::Instance() : nullptr;
    add("interstitials asked", ads ? ads->interstitialsAsked.size() : 0, ISAdsManager::kAskedKept);
    const SoundManager* sound = SoundManager::Instance();
    add("effects heard", sound ? sound->played.size() : 0, SoundManager::kHeard);
    const NullAudioBackend* recorder = AudioSystem::Of(world).recorder();
    // The recorder may be null, in which case both of its items are 0.
    add("sounds playing", recorder ? recorder->live().size() : 0, 0);
    add("sounds recorded", recorder ? recorder->plays().size() : 0, NullAudioBackend::kPlayHistory);
    return h;
}

// Joins the items with commas: a count of 3 with a cap of 10 reads "3/10", and an item without a
// cap shows just its count.
std::string ServiceHoldings::Text() const {
    std::string text;
    for (const ServiceHolding& item : items) {
        if (!text.empty()) text += ", ";
        text += item.cap ? fmt::format("{} {}/{}", item.what, item.count, item.cap)
                         : fmt::format("{} {}", item.what, item.count);
    }
    return text;
}

// Both limits are inclusive. A count equal to its cap passes; without a cap, a baseline of 2 and a
// slack of 5 let 7 pass and report 8. The baseline is not consulted for capped items.
std::vector<std::string> ServiceHoldings::Over(const ServiceHoldings& baseline, size_t slack) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < items.size(); ++i) {
        const ServiceHolding& item = items[i];
        if (item.cap) {
            if (item.count > item.cap)
                out.push_back(fmt::format("{} {} above their cap {}", item.what, item.count, item.cap));
        } else if (i < baseline.items.size() && item.count > baseline.items[i].count + slack) {
            out.push_back(
                fmt::format("{} {} above the baseline's {}", item.what, item.count, baseline.items[i].count));
        }
    }
    return out;
}

// The first call on an empty list takes the whole snapshot, names and caps included; later calls
// raise counts and leave the rest alone.
void ServiceHoldings::KeepHighest(const ServiceHoldings& now) {
    if (items.empty()) {
        *this = now;
        return;
    }
    // Stops at the shorter list, so lists of unequal length are never read past their end.
    for (size_t i = 0; i < items.size() && i < now.items.size(); ++i)
        items[i].count = std::max(items[i].count, now.items[i].count);
}

}  // namespace rg
