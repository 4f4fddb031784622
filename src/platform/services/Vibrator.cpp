/*
 * Counts accepted pulses and keeps the newest kRecent, dropping the oldest first; zero or negative
 * lengths are ignored.
 */
#include "platform/services/Vibrator.h"

#include "platform/services/Services.h"

namespace rg {

bool Vibrator::hasVibrator() const {
    return services_.profile().vibrator;
}

void Vibrator::Vibrate(int64_t milliseconds) {
    if (!hasVibrator() || milliseconds <= 0) return;
    ++pulses_;
    if (recent_.size() >= kRecent) recent_.pop_front();
    recent_.push_back({services_.now(), milliseconds});
}

}  // namespace rg
