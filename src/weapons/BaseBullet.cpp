/*
 * Flies a pooled bullet and settles what its contacts do. Enabling the object starts the flight,
 * FixedUpdate keeps the velocity up, and disabling it stops both motion and routines so that the
 * next use starts at rest. Trigger contacts go to OnContact, where derived bullets can use
 * EndOnTarget and HurtTarget. The damage is set through SetInfo and may be changed by abilities
 * before a hit reads it.
 */
#include "weapons/BaseBullet.h"

#include <cmath>

#include "abilities/AbilityData.h"
#include "bosses/BaseBoss.h"
#include "core/Tag.h"
#include "enemies/BaseEnemy.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/GameObject.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "train/TrainController.h"
#include "weapons/BaseGun.h"
#include "weapons/BulletDef.h"

namespace rg {

Rigidbody2D* BaseBullet::Body() {
    if (!rb) rb = gameObject().GetComponent<Rigidbody2D>();
    return rb.get();
}

float BaseBullet::speedMove() const {
    return def ? def->speedMove : 0.0f;
}

int BaseBullet::dirBullet() const {
    return def ? def->dirBullet : 1;
}

void BaseBullet::OnEnable() {
    Move();
}

void BaseBullet::OnDisable() {
    StopMove();
    StopAllRoutines();
}

void BaseBullet::Move() {
    Body();
    isCanMove = true;
}

void BaseBullet::FixedUpdate() {
    if (!isCanMove) return;
    Rigidbody2D* body = Body();
    if (!body) return;
    // The direction follows the rotation, which the gun sets at release and a bounce resets.
    const Vec3 right = transform().right();
    // A missing def gives speed 0, so the bullet stands still. A negative dirBullet flies it
    // against its right axis.
    const float speed = static_cast<float>(dirBullet()) * speedMove();
    // Written on every physics step, so a new rotation takes effect on the next step and a
    // velocity set from outside does not last.
    body->velocity = {right.x * speed, right.y * speed};
}

void BaseBullet::OnTriggerEnter2D(Collider2D& other) {
    OnContact(other);
}

bool BaseBullet::IsBoundary(const Collider2D& other) {
    const GameObject& o = other.gameObject();
    return o.CompareTag(Tag::BoundaryDestroy) || o.CompareTag(Tag::Boundary);
}

BaseEnemy* BaseBullet::EnemyOf(const Collider2D& other) {
    Transform* parent = other.transform().parent();
    return parent ? parent->gameObject().GetComponent<BaseEnemy>() : nullptr;
}

BaseBoss* BaseBullet::BossOf(const Collider2D& other) {
    return other.gameObject().GetComponent<BaseBoss>();
}

bool BaseBullet::EndOnTarget(const Collider2D& other, bool& isEnemy) {
    // A bullet can touch two colliders in one physics step. The first contact deactivates it, and
    // this check keeps the second from counting as another hit. `isEnemy` is left untouched in
    // that case.
    if (!gameObject().activeInHierarchy()) return false;
    const GameObject& o = other.gameObject();
    isEnemy = o.CompareTag(Tag::Enemy);
    if (!isEnemy && !o.CompareTag(Tag::Boss)) return false;
    StopMove();
    gameObject().SetActive(false);
    return true;
}

// Comparing life before and after the hit reports a kill once: a hit on a target already dead
// returns false. isHasCrit is passed along, so call DameWithCrit first to get both the amount and
// the flag from the same draw.
bool BaseBullet::HurtTarget(const Collider2D& other, bool isEnemy, int damage) const {
    if (isEnemy) {
        BaseEnemy* enemy = EnemyOf(other);
        if (!enemy) return false;
        const bool wasAlive = enemy->currentHp > 0;
        enemy->TakeDamage(damage, isHasCrit);
        return wasAlive && enemy->currentHp <= 0;
    }
    BaseBoss* boss = BossOf(other);
    if (!boss) return false;
    const bool wasAlive = !boss->IsDeath();
    boss->TakeDamage(damage, isHasCrit);
    return wasAlive && boss->IsDeath();
}

void BaseBullet::ShowGunImpactFx() const {
    TrainController* train = TrainController::Instance();
    if (train && train->gun) train->gun->ShowImpactFx(transform().position());
}

void BaseBullet::OnContact(Collider2D& other) {
    if (IsBoundary(other)) gameObject().SetActive(false);
}

void BaseBullet::UpdateBouncingBulletAbility(const BouncingBullet& ability) {
    ChangeDamageByPercent(ability.baseDamagePercent);
}

void BaseBullet::UpdatePiercingshotAbility(const Piercingshot& ability) {
    ChangeDamageByPercent(ability.baseDamagePercentAfterPier);
}

void BaseBullet::SetInfo(int damageIn, float critPercentIn, float damageCritPercentIn) {
    damage = damageIn;
    critPercent = critPercentIn;
    damageCritPercent = damageCritPercentIn;
}

void BaseBullet::SetInfo(int damageIn) {
    // The critical-hit values stay as they were last set.
    damage = damageIn;
}

int BaseBullet::DameWithCrit() {
    if (critPercent != 0 && CanHitCrit(critPercent)) {
        isHasCrit = true;
        // With damage 10 and damageCritPercent 0.5 a critical hit deals 15. `damage` itself is not
        // changed, so the next read starts from 10 again.
        return damage + math::RoundedProduct(damage, damageCritPercent);
    }
    isHasCrit = false;
    return damage;
}

bool BaseBullet::CanHitCrit(float chance) {
    // The draw uses the world's random source; with no current world no hit is critical.
    World* world = World::Current();
    if (!world) return false;
    const int r = world->random().RangeInclusive(1, 99);
    const float fraction = std::fmod(chance, 1.0f);
    // A whole chance needs one draw: 25 hits on 25 of the 99 values, and 99 or more hits every
    // time.
    if (fraction == 0) return static_cast<float>(r) <= chance;
    return r <= static_cast<int>(chance) && world->random().Value() <= fraction;
}

void BaseBullet::ChangeDamageByPercent(float percent) {
    // `percent` is a fraction, unlike critPercent, and may be negative. Changes compound: damage
    // 10 at -0.3 becomes 7, and a second time 5.
    damage += math::RoundedProduct(damage, percent);
}

void BaseBullet::StopMove() {
    isCanMove = false;
    // Reads rb directly instead of calling Body(): a bullet that never found its body has had no
    // velocity from FixedUpdate to cancel.
    if (Rigidbody2D* body = rb.get()) {
        body->velocity = {};
        body->angularVelocity = 0;
    }
}

void BaseBullet::PlayFx() {
    if (fx) fx->Play();
}

}  // namespace rg
