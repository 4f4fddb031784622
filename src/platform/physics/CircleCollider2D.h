#pragma once
#include "platform/physics/Collider2D.h"

namespace rg {

// A circle of `radius` around `offset`, scaled by the larger of the object's world x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    Shape2D BuildShape(const Pose2D& pose) const override;
};

}  // namespace rg
