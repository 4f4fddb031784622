#pragma once
#include "platform/physics/Collider2D.h"

namespace rg {

// A rectangle of `size` centred on `offset` in the object's local space; the object's world scale and
// rotation about z turn it (an oriented box; most of the game's boxes stay axis-aligned).
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    Shape2D BuildShape(const Pose2D& pose) const override;
};

}  // namespace rg
