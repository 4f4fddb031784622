/*
 * Each reading returns its pinned value while one is set, otherwise it asks the system.
 */
#include "platform/world/WallClock.h"

#include <chrono>
#include <ctime>

namespace rg {

int64_t WallClock::UnixMicros() const {
    if (fixedMicros_) return *fixedMicros_;
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t WallClock::UtcOffsetSeconds(int64_t unixSeconds) const {
    if (fixedOffset_) return *fixedOffset_;
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Fills the local struct, not localtime's shared one; tm_gmtoff then includes any daylight
    // saving in force at that moment.
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

}  // namespace rg
