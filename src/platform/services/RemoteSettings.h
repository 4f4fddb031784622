#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace rg {

class Services;

// The remote-configuration service: defaults set by the app, a fetch that answers after the profile's
// latency with the profile's outcome, and an activation that puts the fetched texts in force.
class RemoteSettings {
public:
    enum class TaskStatus { Completed, Canceled, Faulted };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Unknown, Error, Throttled };
    struct Info {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
        FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
        int64_t fetchTimeMicros = 0;         // wall clock of the last successful fetch
        int64_t throttledEndTimeMicros = 0;  // wall clock until which fetches are refused
    };

    explicit RemoteSettings(Services& services) : services_(services) {}

    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done);
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done);
    void ActivateAsync(std::function<void(bool changed)> done);
    const Info& info() const { return info_; }
    // The activated text of `key`, else its default; none when the key is unknown to both.
    std::optional<std::string> GetValue(const std::string& key) const;
    int fetches() const { return fetches_; }

private:
    Services& services_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool hasFetched_ = false;
    Info info_;
    int fetches_ = 0;
};

}  // namespace rg
