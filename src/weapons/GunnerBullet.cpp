/*
 * Ends a gunner bullet on its first target, shows the impact there and credits a kill; without a
 * gunner the damage still lands, uncounted.
 */
#include "weapons/GunnerBullet.h"

#include "platform/physics/Collider2D.h"
#include "platform/world/GameObject.h"
#include "weapons/Gunner.h"

namespace rg {

void GunnerBullet::OnContact(Collider2D& other) {
    BaseBullet::OnContact(other);
    bool isEnemy = false;
    if (!EndOnTarget(other, isEnemy)) return;
    Gunner* gunner = Gunner::Instance();
    if (gunner) gunner->ShowImpactFx(transform().position());
    if (HurtTarget(other, isEnemy, DameWithCrit()) && gunner) gunner->CountKill();
}

}  // namespace rg
