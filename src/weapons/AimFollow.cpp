#include "weapons/AimFollow.h"

#include "platform/math/MathUtil.h"
#include "platform/world/GameObject.h"
#include "platform/world/Transform.h"

namespace rg {

void AimFollow::LateUpdate() {
    if (!target) return;
    Transform& t = transform();
    const Vec3 aim = target->transform().position();
    // In the parent's space, so that a mirrored ally turns its arm the mirrored way.
    const Vec3 at = t.parent() ? t.parent()->InverseTransformPoint(aim) : aim;
    const Vec3 from = t.localPosition();
    const Vec2 d{at.x - from.x, at.y - from.y};
    if (d.SqrLength() < 1e-6f) return;
    Vec3 e = t.localEulerAngles();
    e.z = math::AngleOf(d);
    t.SetLocalEulerAngles(e);
}

}  // namespace rg
