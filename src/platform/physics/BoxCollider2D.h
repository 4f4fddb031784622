#pragma once
#include "platform/physics/Collider2D.h"

namespace rg {

// A rectangle of `size` centred on `offset` in the object's local space; the object's world scale and
// rotation about z turn it (an oriented box; most of the game's boxes stay axis-aligned).
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape2D::Kind::Box) {}
    Vec2 size{1, 1};

protected:
    void BuildShape(const Pose2D& pose, Shape2D& shape) const override;
};

}  // namespace rg
