/*
 * Drives the services and the sound system far past the size of their records, then reads the
 * bookkeeping that ServiceHoldings::Of takes from the world. A snapshot from before the load
 * serves as the baseline, and Over names what has grown beyond it by more than a given slack. One
 * test covers records with a cap, the other covers answers that wait for delivery and must drain
 * as the game steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/ServiceHoldings.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourcePool.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Services.h"
#include "platform/services/Vibrator.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"
#include "support/TestGame.h"

namespace {

using namespace rg;
using rgtest::TestGame;

// Matches on the text of the name and returns a copy, so the result outlives a temporary snapshot.
// An unknown name gives nullopt, which the callers assert against.
std::optional<ServiceHolding> Find(const ServiceHoldings& h, const std::string& what) {
    for (const ServiceHolding& item : h.items)
        if (what == item.what) return item;
    return std::nullopt;
}

}  // namespace

// However often a service is used, its record of the latest uses stays within its cap and still holds the
// latest ones; the soak's measure finds nothing over.
TEST(ServiceHoldings, EveryRecordStaysWithinItsCapHoweverLongThePlay) {
    TestGame game{{}};
    game.Step(2);
    World& w = game.world();
    Services& services = Services::Of(w);
    ISAdsManager::Instance()->isNotShowAds = true;  // asked for, never shown
    SingleSound effect;
    effect.clip = "Tap";
    struct Case {
        const char* what;
        std::function<void()> once;
    };
    // Each name must equal a holding's own name, since the loop looks it up with Find.
    const Case cases[] = {
        {"analytics events", [&] { services.analytics().LogEvent("E"); }},
        {"ad revenues",
         [&] {
             services.attribution().TrackAdRevenue({"s", 0.01, "USD", "n", "u", "p"});
         }},
        {"vibrations", [&] { services.vibrator().Vibrate(15); }},
        {"notifications kept",
         [&] {
             Notification n;
             n.title = "t";
             // Cancelling at once keeps the pending list from growing, which the last check of
             // this test relies on.
             services.notifications().CancelNotification(
                 services.notifications().ScheduleNotification(n).notification.id);
         }},
        {"event names pushed", [&] { FirebaseAnalyticEvent::Instance()->PushEvent("E"); }},
        {"interstitials asked",
         [&] { ISAdsManager::Instance()->CheckAndShowInterstitial(InterAdType::NextStation); }},
        {"effects heard",
         [&] {
             SoundManager& sound = *SoundManager::Instance();
             if (AudioSource* source = sound.PlayAndReturnSingleSoundFx(effect, false))
                 sound.pool->Release(source);  // as if it had ended
         }},
        {"sounds recorded",
         [&] {
             AudioBackend& backend = AudioSystem::Of(w).backend();
             backend.Stop(backend.Play("Tap", 1, false));
         }},
    };
    // Taken before any use, this supplies both the caps and the counts to compare with at the end.
    const ServiceHoldings before = ServiceHoldings::Of(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ServiceHolding> item = Find(before, c.what);
        ASSERT_TRUE(item);
        ASSERT_GT(item->cap, 0u);
        // Goes well past full: a cap of 100 gets 307 uses.
        for (size_t i = 0; i < 3 * item->cap + 7; ++i)
            c.once();
        const std::optional<ServiceHolding> now = Find(ServiceHoldings::Of(w), c.what);
        ASSERT_TRUE(now);
        EXPECT_LE(now->count, now->cap);
        // Leaves room for a record that drops old entries in blocks: with a cap of 100, any count
        // from 50 to 100 passes, but one emptied on overflow fails.
        EXPECT_GE(now->count, now->cap / 2) << "the latest uses are kept";
    }
    for (const std::string& over : ServiceHoldings::Of(w).Over(before, 0))
        ADD_FAILURE() << over;
    EXPECT_TRUE(services.notifications().pending().size() <= Find(before, "notifications pending")->count);
}

// What must drain back is named when it stands above the baseline by more than the slack, and not once it
// has drained.
TEST(ServiceHoldings, AnswersThatPileUpAreNamedUntilTheyAreDelivered) {
    TestGame game{{}};
    game.Step(2);
    World& w = game.world();
    Services& services = Services::Of(w);
    const ServiceHoldings baseline = ServiceHoldings::Of(w);
    int delivered = 0;
    // No step runs inside this loop, so all twelve answers are still waiting when the next
    // snapshot is taken.
    for (int i = 0; i < 12; ++i)
        services.Deliver(0.5f, [&delivered] { ++delivered; });
    const std::vector<std::string> over = ServiceHoldings::Of(w).Over(baseline, 8);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NE(over[0].find("answers due"), std::string::npos) << over[0];
    // An excess of 12 equals the slack and is not above it, whereas the slack of 8 was exceeded.
    EXPECT_TRUE(ServiceHoldings::Of(w).Over(baseline, 12).empty()) << "within the slack";
    // Forty frames at sixty a second are about 0.67 s, enough for answers due after 0.5 s.
    game.Step(40);
    EXPECT_EQ(delivered, 12);
    EXPECT_TRUE(ServiceHoldings::Of(w).Over(baseline, 0).empty());
}
