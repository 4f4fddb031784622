#include "platform/world/Clock.h"

#include <algorithm>

namespace rg {

void Clock::BeginFrame(float realDt) {
    realDt = std::max(realDt, 0.0f);
    ++frameCount_;
    unscaledDeltaTime_ = realDt;
    realTime_ += realDt;
    deltaTime_ = std::min(realDt, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
}

bool Clock::NextFixedStep() {
    // Fixed steps catch game time up; a tiny tolerance keeps float frame times from losing a step.
    if (fixedTime_ + kFixedDeltaTime > time_ + 1e-7) return false;
    fixedTime_ += kFixedDeltaTime;
    inFixedStep_ = true;
    return true;
}

}  // namespace rg
