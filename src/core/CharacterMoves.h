#pragma once
#include "platform/math/Vec.h"
#include "platform/tween/Tween.h"

namespace rg {

class Transform;

// The walks and jumps of the train's allies and the station crew. Targets are in the mover's parent
// space (world space for a mover without a parent), so that a move started on a standing train goes on
// right when the train sets off under it.
struct CharacterMoves {
    // At `speed` units per second, linear.
    static Tween Walk(Transform& mover, Vec3 target, float speed);
    // One jump of height `power` lasting `duration` seconds, in-out sine.
    static Tween Jump(Transform& mover, Vec3 target, float power, float duration);
    // A point given in world space, in the mover's parent space.
    static Vec3 ToParentSpace(const Transform& mover, Vec3 world);
};

}  // namespace rg
