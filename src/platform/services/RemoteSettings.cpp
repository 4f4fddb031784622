/*
 * Keeps three maps of texts: the defaults, the last fetched set and the active set. A successful
 * fetch fills only the fetched set; GetValue sees those texts once ActivateAsync has copied them
 * over. Callbacks go through Services::Deliver, so they run from a Services::Update and not inside
 * the call that asked.
 */
#include "platform/services/RemoteSettings.h"

#include "platform/services/Services.h"

namespace rg {

void RemoteSettings::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                      std::function<void()> done) {
    defaults_ = std::move(defaults);
    services_.Deliver(0, [done = std::move(done)] {
        if (done) done();
    });
}

void RemoteSettings::FetchAsync(double, std::function<void(TaskStatus)> done) {
    ++fetches_;
    const DeviceProfile& p = services_.profile();
    // The outcome is settled when the answer is due, so profile and clock are read again in here.
    services_.Deliver(p.remote.fetchSeconds, [this, done = std::move(done)] {
        const DeviceProfile& p = services_.profile();
        const int64_t now = services_.wallMicros();
        TaskStatus status = TaskStatus::Completed;
        // A running throttle wins over the profile's outcome, and being refused here does not
        // extend it.
        if (info_.throttledEndTimeMicros > now) {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            status = TaskStatus::Faulted;
        } else if (!p.reachable() || p.remote.fetch == FetchOutcome::Error) {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Error;
            status = TaskStatus::Faulted;
        } else if (p.remote.fetch == FetchOutcome::Throttled) {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            // With now at 10,000,000 and 2.5 seconds, answers before 12,500,000 are refused.
            info_.throttledEndTimeMicros = now + static_cast<int64_t>(p.remote.throttleSeconds * 1e6);
            status = TaskStatus::Faulted;
        } else if (p.remote.fetch == FetchOutcome::Pending) {
            info_.lastFetchStatus = LastFetchStatus::Pending;
        } else if (p.remote.fetch == FetchOutcome::Canceled) {
            // A canceled fetch leaves info_ and the fetched texts as they were.
            status = TaskStatus::Canceled;
        } else {
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::Unknown;
            info_.fetchTimeMicros = now;
            fetched_ = p.remote.values;
            hasFetched_ = true;
        }
        if (done) done(status);
    });
}

void RemoteSettings::ActivateAsync(std::function<void(bool)> done) {
    // Compared before the copy below, which would make the two maps equal.
    bool changed = hasFetched_ && fetched_ != active_;
    if (hasFetched_) active_ = fetched_;
    services_.Deliver(0, [done = std::move(done), changed] {
        if (done) done(changed);
    });
}

std::optional<std::string> RemoteSettings::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

}  // namespace rg
