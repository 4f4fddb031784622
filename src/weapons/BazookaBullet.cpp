#include "weapons/BazookaBullet.h"

#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/GameObject.h"
#include "weapons/Driver.h"

namespace rg {

// The shot's impulse and gravity move it; it only turns to face along its velocity.
void BazookaBullet::FixedUpdate() {
    if (!isCanMove) return;
    Rigidbody2D* body = Body();
    if (!body || body->velocity.SqrLength() == 0) return;
    Vec3 euler = transform().eulerAngles();
    euler.z = math::AngleOf(body->velocity);
    transform().SetEulerAngles(euler);
}

void BazookaBullet::OnContact(Collider2D& other) {
    BaseBullet::OnContact(other);
    bool isEnemy = false;
    if (!EndOnTarget(other, isEnemy)) return;
    ShowGunImpactFx();
    if (HurtTarget(other, isEnemy, DameWithCrit()))
        if (Driver* driver = Driver::Instance()) driver->CountKill();
}

}  // namespace rg
