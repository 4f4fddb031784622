#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/DeviceProfile.h"

namespace rg {

class World;
class AdScreen;
class AdMediation;
class AppOpenAds;
class Attribution;
class Analytics;
class RemoteSettings;
class LocalNotifications;
class Vibrator;

// The outside services of one world: local stand-ins that behave like the real ones on the device the
// profile describes. Answers arrive on the main loop, later, as the real services' do: Update (run each
// frame by a ServicePump) delivers what is due on the world's real-time clock.
class Services {
public:
    static Services& Of(World& world);
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    const DeviceProfile& profile() const { return profile_; }
    // Set before the scene starts: services read it as they answer.
    void SetProfile(const DeviceProfile& profile);
    DeviceProfile& editProfile() { return profile_; }

    NetworkReachability internetReachability() const { return profile_.network; }

    AdScreen& screen() { return *screen_; }
    AdMediation& mediation() { return *mediation_; }
    AppOpenAds& appOpen() { return *appOpen_; }
    Attribution& attribution() { return *attribution_; }
    Analytics& analytics() { return *analytics_; }
    RemoteSettings& remote() { return *remote_; }
    LocalNotifications& notifications() { return *notifications_; }
    Vibrator& vibrator() { return *vibrator_; }

    World& world() const { return *world_; }
    // Real seconds since the world started (the clock every service answers on).
    double now() const;
    // The calendar time, microseconds since 1970 (UTC).
    int64_t wallMicros() const;
    // A calendar time as the player's clock shows it: "2026-03-10 21:00:00".
    std::string LocalTimeText(int64_t unixMicros) const;

    // Runs `call` on the main loop once `delay` real seconds have passed, never within the call that
    // posts it. Calls due together run in the order posted.
    void Deliver(float delay, std::function<void()> call);
    // Delivers what is due and moves the ad on screen along.
    void Update();
    size_t pendingDeliveries() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> call;
    };
    World* world_ = nullptr;
    DeviceProfile profile_;
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
    std::unique_ptr<AdScreen> screen_;
    std::unique_ptr<AdMediation> mediation_;
    std::unique_ptr<AppOpenAds> appOpen_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<RemoteSettings> remote_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<Vibrator> vibrator_;
};

}  // namespace rg
