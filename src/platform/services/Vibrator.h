#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

namespace rg {

class Services;

// The device's vibrator. A device without one ignores every request. The latest pulses are kept.
class Vibrator {
public:
    static constexpr size_t kRecent = 64;
    struct Pulse {
        double time = 0;  // real seconds since the world started
        int64_t milliseconds = 0;
    };

    explicit Vibrator(Services& services) : services_(services) {}

    bool hasVibrator() const;
    void Vibrate(int64_t milliseconds);
    const std::deque<Pulse>& recent() const { return recent_; }
    int64_t pulses() const { return pulses_; }

private:
    Services& services_;
    std::deque<Pulse> recent_;
    int64_t pulses_ = 0;
};

}  // namespace rg
