#pragma once
#include <cmath>

#include "platform/math/Vec.h"

namespace rg {

// A figure's own drawing space: units with y up, placed on the screen (pixels, y down) at `origin`,
// scaled by `sx` / `sy` pixels per unit (a negative sx mirrors) and turned by `angle` radians.
struct Frame {
    Vec2 origin;
    float sx = 1, sy = 1;
    float angle = 0;

    Vec2 P(float x, float y) const {
        float lx = x * sx, ly = y * sy;
        float c = std::cos(angle), s = std::sin(angle);
        return {origin.x + lx * c - ly * s, origin.y - (lx * s + ly * c)};
    }
    Vec2 P(Vec2 p) const { return P(p.x, p.y); }
    // A length in pixels.
    float L(float units) const { return units * std::abs(sy); }
    // A child frame at local point (x, y), turned by `a` more radians (mirrored frames turn the other way).
    Frame At(float x, float y, float a = 0) const {
        Frame f = *this;
        f.origin = P(x, y);
        f.angle = angle + (sx < 0 ? -a : a);
        return f;
    }
    Frame Scaled(float k) const {
        Frame f = *this;
        f.sx *= k;
        f.sy *= k;
        return f;
    }
};

}  // namespace rg
