#include "weapons/GunnerBullet.h"

#include "bosses/BaseBoss.h"
#include "core/Tag.h"
#include "enemies/BaseEnemy.h"
#include "platform/physics/Collider2D.h"
#include "platform/world/GameObject.h"
#include "weapons/Gunner.h"

namespace rg {

void GunnerBullet::OnContact(Collider2D& other) {
    BaseBullet::OnContact(other);
    if (!gameObject().activeInHierarchy()) return;
    const GameObject& o = other.gameObject();
    const bool isEnemy = o.CompareTag(Tag::Enemy);
    if (!isEnemy && !o.CompareTag(Tag::Boss)) return;
    StopMove();
    gameObject().SetActive(false);
    if (Gunner* gunner = Gunner::Instance()) gunner->ShowImpactFx(transform().position());
    const int hit = DameWithCrit();
    if (isEnemy) {
        if (BaseEnemy* enemy = EnemyOf(other)) enemy->TakeDamage(hit, isHasCrit);
    } else if (BaseBoss* boss = BossOf(other)) {
        boss->TakeDamage(hit, isHasCrit);
    }
}

}  // namespace rg
