/*
 * Converts moments to ticks and to a 64-bit number, kept as decimal text in the current world's
 * settings store. SetTime encodes through ToBinary and GetTime decodes through FromBinary, so the
 * two must change together. Zone offsets come from the world's clock, so local conversions need a
 * current world just as the store does.
 */
#include "core/GetSetTimeSave.h"

#include <charconv>

#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/world/World.h"

namespace rg {

namespace {
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr uint64_t kLocalMask = 0x8000000000000000ull;
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;
constexpr int64_t kTicksPerDay = 864'000'000'000ll;

int64_t OffsetTicksAt(int64_t utcTicks) {
    int64_t unixSeconds = (utcTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    return World::Current()->wallClock().UtcOffsetSeconds(unixSeconds) * DateTime::TicksPerSecond;
}
}  // namespace

DateTime DateTime::FromUnixMicros(int64_t micros, DateTimeKind kind) {
    int64_t utcTicks = UnixEpochTicks + micros * 10;
    if (kind == DateTimeKind::Local) return {utcTicks + OffsetTicksAt(utcTicks), kind};
    return {utcTicks, kind};
}

int64_t DateTime::ToBinary() const {
    if (kind == DateTimeKind::Local) {
        // Local times travel as UTC ticks, so that a change of zone does not move the moment.
        int64_t utc = ticks - OffsetTicksAt(ticks);
        // A local time at the very start of year 1 can be negative in UTC, which would spill into
        // the kind bits. At UTC+7, local tick 0 becomes -252'000'000'000 and is stored that far
        // below 2^62.
        if (utc < 0) utc += kTicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalMask);
    }
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62));
}

DateTime DateTime::FromBinary(int64_t data) {
    uint64_t bits = static_cast<uint64_t>(data);
    if (bits & kLocalMask) {
        int64_t utc = static_cast<int64_t>(bits & kTicksMask);
        // Undoes the wrap made in ToBinary: a value within a day of 2^62 was negative, as zone
        // offsets are shorter than a day.
        if (utc > kTicksCeiling - kTicksPerDay) utc -= kTicksCeiling;
        return {utc + OffsetTicksAt(utc), DateTimeKind::Local};
    }
    return {static_cast<int64_t>(bits & kTicksMask), static_cast<DateTimeKind>(bits >> 62)};
}

DateTime GetSetTimeSave::Now() {
    return DateTime::FromUnixMicros(World::Current()->wallClock().UnixMicros(), DateTimeKind::Local);
}

void GetSetTimeSave::SetTime(const std::string& key) {
    SetTime(key, Now());
}

void GetSetTimeSave::SetTime(const std::string& key, const DateTime& dateTime) {
    SettingsStore& store = World::Current()->store();
    store.SetString(key, std::to_string(dateTime.ToBinary()));
    store.Save();
}

std::optional<DateTime> GetSetTimeSave::GetTime(const std::string& key) {
    std::string text = World::Current()->store().GetString(key, "0");
    int64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse, so "12a" or an out-of-range number is refused. A minus sign is
    // normal, since the local kind sets the top bit.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        Log::Error("GetTime {}: the stored value \"{}\" is not a decimal integer", key, text);
        return std::nullopt;
    }
    return DateTime::FromBinary(value);
}

std::optional<int64_t> GetSetTimeSave::GetTimeToNow(const std::string& key) {
    auto then = GetTime(key);
    if (!then) return std::nullopt;
    DateTime now = Now();
    // Compare moments: bring a stored UTC time into local ticks like now.
    int64_t thenTicks =
        then->kind == DateTimeKind::Utc ? then->ticks + OffsetTicksAt(then->ticks) : then->ticks;
    // An Unspecified time, such as that of a key never written, is taken as local ticks.
    return now.ticks - thenTicks;
}

}  // namespace rg
