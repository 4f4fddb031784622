#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace rg {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date-time: 100-nanosecond ticks since 0001-01-01 00:00 and what kind of time they count.
struct DateTime {
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    bool operator==(const DateTime&) const = default;
    static DateTime FromUnixMicros(int64_t micros, DateTimeKind kind);
    // The 64-bit encoding stored by GetSetTimeSave (ticks in the low 62 bits, the kind in the top 2; a
    // local time is stored as its UTC ticks with the local kind).
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);
};

// Date-times under a caller-given key of the settings store, written as decimal text.
struct GetSetTimeSave {
    static void SetTime(const std::string& key);  // now, local time
    static void SetTime(const std::string& key, const DateTime& dateTime);
    // The stored date-time (a key never written gives the minimum date-time); empty, with an error
    // logged, when the stored text is not a decimal integer.
    static std::optional<DateTime> GetTime(const std::string& key);
    // Now minus GetTime(key), in ticks.
    static std::optional<int64_t> GetTimeToNow(const std::string& key);
    static DateTime Now();  // local time, from the world's wall clock
};

}  // namespace rg
