#pragma once
#include <cstdint>

#include <cmath>

#include "platform/math/Vec.h"
#include "platform/world/Transform.h"

namespace rg {

// An object's placement projected onto the play plane: world xy = m * local xy + t.
struct Pose2D {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    Vec2 t{};

    Vec2 Apply(Vec2 p) const { return {m00 * p.x + m01 * p.y + t.x, m10 * p.x + m11 * p.y + t.y}; }
    Pose2D Then(const Pose2D& inner) const {  // this applied after `inner`
        return {m00 * inner.m00 + m01 * inner.m10, m00 * inner.m01 + m01 * inner.m11,
                m10 * inner.m00 + m11 * inner.m10, m10 * inner.m01 + m11 * inner.m11, Apply(inner.t)};
    }
    // Length of the images of the local x and y axes (the world scale along them).
    float ScaleX() const { return Vec2{m00, m10}.Length(); }
    float ScaleY() const { return Vec2{m01, m11}.Length(); }
    bool AxisAligned() const { return m01 == 0 && m10 == 0; }

    // The transform's world placement. Rotations about z (the game's only ones) are composed here in 2D;
    // a level turned about x or y falls back to the transform's full matrices.
    static Pose2D Of(const Transform& transform) {
        // With at most one ancestor placing it in the plane, the kept world matrix holds what composing
        // the levels one by one would give, to the bit (zeros aside, whose sign no overlap test reads):
        // the levels that stay put multiply by one and add zero, and two placements compose the same
        // either way.
        if (const Transform::Planar w = transform.planarWorld(); w.ancestors <= 1)
            return {w.m00, w.m01, w.m10, w.m11, w.t};
        return Composed(transform);
    }

private:
    static Pose2D Composed(const Transform& transform);  // level by level, from the transform up
};

struct Bounds2D {
    Vec2 min{}, max{};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// A collider's shape in world space, recomputed from its transform at each physics step.
struct Shape2D {
    enum class Kind : uint8_t { Circle, Box };
    Kind kind = Kind::Circle;
    bool axisAligned = true;  // a box whose edges lie along x and y (then `bounds` is the box)
    Bounds2D bounds;
    Vec2 center{};  // circle
    float radius = 0;
    Vec2 corners[4];  // box, in order around its edge (a parallelogram under a skewing parent scale)

    static Shape2D Circle(Vec2 center, float radius);
    static Shape2D Box(const Pose2D& pose, Vec2 localCenter, Vec2 size);
    // The same, made over in place (a circle leaves the corners as they were: it never reads them).
    void SetCircle(Vec2 c, float r) {
        kind = Kind::Circle;
        axisAligned = true;
        center = c;
        radius = std::fabs(r);
        bounds = {{c.x - radius, c.y - radius}, {c.x + radius, c.y + radius}};
    }
    void SetBox(const Pose2D& pose, Vec2 localCenter, Vec2 size);

    bool Overlaps(const Shape2D& other) const;
    bool OverlapsCircle(Vec2 c, float r) const;
    bool Contains(Vec2 p) const;
};

}  // namespace rg
