#pragma once
#include "platform/physics/Collider2D.h"

namespace rg {

// A circle of `radius` around `offset`, scaled by the larger of the object's world x and y scales.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape2D::Kind::Circle) {}
    float radius = 0.5f;

protected:
    void BuildShape(const Pose2D& pose, Shape2D& shape) const override;
};

}  // namespace rg
