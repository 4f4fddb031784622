#pragma once
#include <cstdint>

namespace rg {

// The standard easing curves. Every curve maps 0 to 0 and 1 to 1; Back and Elastic leave [0, 1] on the way.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultBackOvershoot = 1.70158f;
// As an ease parameter: the curve's usual value (Back overshoot 1.70158, Elastic amplitude 1 and period 0.3,
// or 0.45 for InOut).
inline constexpr float kUsualEaseParameter = -1;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for `t` in [0, 1]. `overshoot` is the Back overshoot, or the Elastic amplitude (values below
// 1 read as 1); `period` is the Elastic period. Negative values pick the usual ones.
float EaseValue(Ease ease, float t, float overshoot = kUsualEaseParameter,
                float period = kUsualEaseParameter);

const char* EaseName(Ease ease);

}  // namespace rg
