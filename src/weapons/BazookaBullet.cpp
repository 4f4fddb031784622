#include "weapons/BazookaBullet.h"

#include <cmath>

#include "bosses/BaseBoss.h"
#include "core/Tag.h"
#include "enemies/BaseEnemy.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/GameObject.h"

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
    if (!gameObject().activeInHierarchy()) return;
    const GameObject& o = other.gameObject();
    const bool isEnemy = o.CompareTag(Tag::Enemy);
    if (!isEnemy && !o.CompareTag(Tag::Boss)) return;
    StopMove();
    gameObject().SetActive(false);
    ShowGunImpactFx();
    const int hit = DameWithCrit();
    if (isEnemy) {
        if (BaseEnemy* enemy = EnemyOf(other)) enemy->TakeDamage(hit, isHasCrit);
    } else if (BaseBoss* boss = BossOf(other)) {
        boss->TakeDamage(hit, isHasCrit);
    }
}

}  // namespace rg
