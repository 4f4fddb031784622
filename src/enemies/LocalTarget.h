#pragma once
#include "platform/math/Vec.h"
#include "platform/world/Transform.h"

namespace rg {

// A world point in the space of `t`'s parent. Pooled objects move by local tweens towards such points:
// a world-position tween walks the whole parent chain twice a frame, a local one does not, and with
// hundreds of enemies, seeds and texts on screen that walk is most of a frame.
inline Vec3 LocalTarget(const Transform& t, Vec3 world) {
    return t.parent() ? t.parent()->InverseTransformPoint(world) : world;
}

}  // namespace rg
