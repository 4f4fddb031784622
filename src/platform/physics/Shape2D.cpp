/*
 * Answers whether circles and boxes overlap in the plane. A transform chain is first flattened
 * into a Pose2D, which places a box's four corners and their bounds. The tests then take the
 * cheapest route that is still exact for the shapes at hand: bounds first, then distances for
 * circles, and projections for two boxes when either is turned. Shapes that just touch count as
 * overlapping in the distance and projection tests.
 */
#include "platform/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/world/Transform.h"

namespace rg {

namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Squared distance from p to the segment a-b.
float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len = ab.SqrLength();
    // A segment of zero length leaves t at 0, which avoids dividing by zero and measures the
    // distance to a.
    float t = len > 0 ? Vec2::Dot(p - a, ab) / len : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).SqrLength();
}

// Projection interval of four corners on an axis.
void Project(const Vec2 (&c)[4], Vec2 axis, float& lo, float& hi) {
    lo = hi = Vec2::Dot(c[0], axis);
    for (int i = 1; i < 4; ++i) {
        const float d = Vec2::Dot(c[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Opposite edges of a box are parallel, so the two edges leaving corner 0 give every normal it
// has. The axes needn't be unit length, since both intervals are scaled alike.
bool SeparatedOnEdgesOf(const Shape2D& a, const Shape2D& b) {
    const Vec2 edges[2] = {a.corners[1] - a.corners[0], a.corners[3] - a.corners[0]};
    for (Vec2 e : edges) {
        const Vec2 axis{-e.y, e.x};
        float aLo, aHi, bLo, bHi;
        Project(a.corners, axis, aLo, aHi);
        Project(b.corners, axis, bLo, bHi);
        if (aHi < bLo || bHi < aLo) return true;
    }
    return false;
}

Pose2D LocalPose(const Transform& transform, Vec3 position, float zDegrees, Vec3 scale) {
    Pose2D p;
    p.t = position.xy();
    if (zDegrees == 0) {
        p.m00 = scale.x;
        p.m11 = scale.y;
    } else {
        float c, s;
        transform.LocalZCosSin(c, s);
        p.m00 = c * scale.x;
        p.m01 = -s * scale.y;
        p.m10 = s * scale.x;
        p.m11 = c * scale.y;
    }
    return p;
}

}  // namespace

Pose2D Pose2D::Composed(const Transform& transform) {
    Pose2D pose;
    bool first = true;
    for (const Transform* t = &transform; t; t = t->parent()) {
        const Vec3 e = t->localEulerAngles();
        // A tilt about x or y anywhere up the chain can't be composed from flat poses, so the
        // partial result is dropped. The full 3D transform maps the origin and both unit axes
        // instead, and their x and y parts form the pose.
        if (e.x != 0 || e.y != 0) {
            const Vec3 o = transform.TransformPoint({0, 0, 0});
            const Vec3 ex = transform.TransformPoint({1, 0, 0}) - o;
            const Vec3 ey = transform.TransformPoint({0, 1, 0}) - o;
            return {ex.x, ey.x, ex.y, ey.y, o.xy()};
        }
        const Pose2D local = LocalPose(*t, t->localPosition(), e.z, t->localScale());
        // The walk goes from child to parent, so each ancestor's pose is combined around what has
        // been gathered so far.
        pose = first ? local : local.Then(pose);
        first = false;
    }
    return pose;
}

Shape2D Shape2D::Circle(Vec2 center, float radius) {
    Shape2D s;
    s.SetCircle(center, radius);
    return s;
}

Shape2D Shape2D::Box(const Pose2D& pose, Vec2 localCenter, Vec2 size) {
    Shape2D s;
    s.SetBox(pose, localCenter, size);
    return s;
}

void Shape2D::SetBox(const Pose2D& pose, Vec2 localCenter, Vec2 size) {
    kind = Kind::Box;
    center = {};
    radius = 0;
    const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    corners[0] = pose.Apply({localCenter.x - h.x, localCenter.y - h.y});
    corners[1] = pose.Apply({localCenter.x + h.x, localCenter.y - h.y});
    corners[2] = pose.Apply({localCenter.x + h.x, localCenter.y + h.y});
    corners[3] = pose.Apply({localCenter.x - h.x, localCenter.y + h.y});
    axisAligned = pose.AxisAligned();
    // A mirrored or turned pose can put any corner lowest, so all four are compared rather than
    // trusting corners 0 and 2.
    Vec2 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y)};
        hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y)};
    }
    bounds = {lo, hi};
}

bool Shape2D::Contains(Vec2 p) const {
    if (kind == Kind::Circle) return (p - center).SqrLength() <= radius * radius;
    if (axisAligned)
        return p.x >= bounds.min.x && p.x <= bounds.max.x && p.y >= bounds.min.y && p.y <= bounds.max.y;
    // Inside when on the same side of every edge, whichever way the corners wind (a mirrored parent).
    bool anyNeg = false, anyPos = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(corners[(i + 1) & 3] - corners[i], p - corners[i]);
        anyNeg |= c < 0;
        anyPos |= c > 0;
    }
    return !(anyNeg && anyPos);
}

bool Shape2D::OverlapsCircle(Vec2 c, float r) const {
    if (kind == Kind::Circle) {
        const float sum = radius + r;
        return (c - center).SqrLength() <= sum * sum;
    }
    if (axisAligned) {
        // The nearest point of the box is the centre clamped into it. For a box from 0 to 2 on
        // both axes and a circle at (3, 1) with radius 1, that is (2, 1), at distance 1: a hit.
        const Vec2 nearest{std::clamp(c.x, bounds.min.x, bounds.max.x),
                           std::clamp(c.y, bounds.min.y, bounds.max.y)};
        return (c - nearest).SqrLength() <= r * r;
    }
    // A small circle deep inside the box reaches no edge, so the edge distances alone would miss
    // it.
    if (Contains(c)) return true;
    for (int i = 0; i < 4; ++i)
        if (SegmentDistanceSq(c, corners[i], corners[(i + 1) & 3]) <= r * r) return true;
    return false;
}

bool Shape2D::Overlaps(const Shape2D& other) const {
    // Besides being a cheap way out, this is the whole test for two axis-aligned boxes below, so
    // it must stay ahead of them.
    if (!bounds.Overlaps(other.bounds)) return false;
    if (kind == Kind::Circle) return other.OverlapsCircle(center, radius);
    if (other.kind == Kind::Circle) return OverlapsCircle(other.center, other.radius);
    if (axisAligned && other.axisAligned) return true;  // the bounds are the boxes
    // Both calls are needed, as a gap may show only along the normals of one of the boxes.
    return !SeparatedOnEdgesOf(*this, other) && !SeparatedOnEdgesOf(other, *this);
}

}  // namespace rg
