#pragma once
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/math/Vec.h"
#include "platform/random/Random.h"

namespace rg {

// A uniformly random point of the unit disk: a polar draw with a square-rooted radius.
inline Vec2 InsideUnitCircle(Random& random) {
    const float r = std::sqrt(random.Value());
    const float a = random.Range(0.0f, 2 * math::kPi);
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace rg
