#pragma once
#include <cstdint>
#include <optional>

namespace rg {

// The calendar clock, for the few values the game keeps as dates (reminders, stored date-times). Play
// never reads it: game time is the world's Clock. Tests pin it with Set().
class WallClock {
public:
    // Microseconds since 1970-01-01 UTC.
    int64_t UnixMicros() const;
    // The local zone's offset from UTC, in seconds, at the given moment.
    int64_t UtcOffsetSeconds(int64_t unixSeconds) const;

    void Set(int64_t unixMicros, int64_t utcOffsetSeconds) {
        fixedMicros_ = unixMicros;
        fixedOffset_ = utcOffsetSeconds;
    }
    void Release() {
        fixedMicros_.reset();
        fixedOffset_.reset();
    }

private:
    std::optional<int64_t> fixedMicros_;
    std::optional<int64_t> fixedOffset_;
};

}  // namespace rg
