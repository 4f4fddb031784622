/*
 * Builds walk and jump tweens in the mover's local space and returns them, so that the caller can
 * add its own callbacks or ids.
 */
#include "core/CharacterMoves.h"

#include "platform/tween/TweenEngine.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

// Being speed based, the tween takes `speed` as units per second: 6 units at speed 3 last 2
// seconds.
Tween CharacterMoves::Walk(Transform& mover, Vec3 target, float speed) {
    return mover.gameObject()
        .world()
        .tweens()
        .MoveLocal(mover, target, speed)
        .SetSpeedBased()
        .SetEase(Ease::Linear);
}

Tween CharacterMoves::Jump(Transform& mover, Vec3 target, float power, float duration) {
    return mover.gameObject()
        .world()
        .tweens()
        .JumpLocal(mover, target, power, 1, duration)
        .SetEase(Ease::InOutSine);
}

Vec3 CharacterMoves::ToParentSpace(const Transform& mover, Vec3 world) {
    const Transform* parent = mover.parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

}  // namespace rg
