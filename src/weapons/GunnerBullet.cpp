#include "weapons/GunnerBullet.h"

#include "platform/physics/Collider2D.h"
#include "platform/world/GameObject.h"
#include "weapons/Gunner.h"

namespace rg {

void GunnerBullet::OnContact(Collider2D& other) {
    BaseBullet::OnContact(other);
    bool isEnemy = false;
    if (!EndOnTarget(other, isEnemy)) return;
    if (Gunner* gunner = Gunner::Instance()) gunner->ShowImpactFx(transform().position());
    HurtTarget(other, isEnemy, DameWithCrit());
}

}  // namespace rg
