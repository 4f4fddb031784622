#include "weapons/Bullet.h"

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityData.h"
#include "bosses/BaseBoss.h"
#include "core/Tag.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/world/GameObject.h"
#include "pooling/AnyEffectFxPooling.h"

namespace rg {

namespace {
constexpr int kHitBoosterFx = 0;  // MultiFxType.HitBooster
}  // namespace

void Bullet::ClearFlight() {
    bouncingBulletCount = 0;
    oldEnemy.reset();
}

void Bullet::OnEnable() {
    BaseBullet::OnEnable();
    ClearFlight();
}

void Bullet::OnDisable() {
    BaseBullet::OnDisable();
    ClearFlight();
}

void Bullet::OnContact(Collider2D& other) {
    BaseBullet::OnContact(other);
    if (!gameObject().activeInHierarchy()) return;
    const GameObject& o = other.gameObject();
    if (o.CompareTag(Tag::Enemy) || o.CompareTag(Tag::Boss)) {
        ShowGunImpactFx();
        // The damage is drawn before isHasCrit is read.
        if (o.CompareTag(Tag::Enemy)) {
            if (BaseEnemy* enemy = EnemyOf(other)) {
                const int hit = DameWithCrit();
                enemy->TakeDamage(hit, isHasCrit);
            }
        } else if (BaseBoss* boss = BossOf(other)) {
            const int hit = DameWithCrit();
            boss->TakeDamage(hit, isHasCrit);
        }
        // The ability system decides whether the bullet flies on.
        if (AbilitesSystem* abilities = AbilitesSystem::Instance())
            abilities->ExecuteBulletHitEnemy(*this);
        else
            gameObject().SetActive(false);
        return;
    }
    if (o.CompareTag(Tag::Booster)) {
        // Piercing and bouncing never apply to boosters: the bullet always stops. (No booster is brought
        // into play yet, so there is no booster to hurt.)
        if (AnyEffectFxPooling* effects = AnyEffectFxPooling::Instance())
            effects->Show(kHitBoosterFx, transform().position());
        gameObject().SetActive(false);
    }
}

void Bullet::UpdateBouncingBulletAbility(const BouncingBullet& ability) {
    ChangeDamageByPercent(ability.baseDamagePercent);
    bouncingBulletCount += 1;
    if (bouncingBulletCount < ability.bouncingCount) {
        EnemyPooling* enemies = EnemyPooling::Instance();
        const Vec3 pos = transform().position();
        BaseEnemy* target = enemies ? enemies->FindClosestEnemy(pos, oldEnemy.get()) : nullptr;
        if (target) {
            oldEnemy = &target->gameObject();
            // The right axis points from the target to the bullet; the gun's bullets are authored with
            // dirBullet -1, so the bullet flies at the target.
            const Vec3 away = pos - target->transform().position();
            Vec3 euler = transform().eulerAngles();
            euler.z = math::AngleOf(away.xy());
            transform().SetEulerAngles(euler);
            return;
        }
    }
    gameObject().SetActive(false);
}

}  // namespace rg
