#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Rigidbody2D;
class ParticleEffect;
class BaseEnemy;
class BaseBoss;
class Collider2D;
struct BulletDef;
struct BouncingBullet;
struct Piercingshot;

// The base of every bullet, the enemies' included: flies along its right axis until a contact ends it,
// carries its damage and decides critical hits itself. Bullets belong to their pool and are only ever
// deactivated, which returns them.
class BaseBullet : public Component {
public:
    const BulletDef* def = nullptr;  // speedMove, dirBullet, ...
    Ref<Rigidbody2D> rb;
    Ref<ParticleEffect> fx;  // optional trail, started by the pool at release
    int damage = 0;
    float critPercent = 0;        // in percent units; 0 means never
    float damageCritPercent = 0;  // extra damage of a critical hit as a fraction of `damage`
    bool isCanMove = false;
    bool isHasCrit = false;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    // Forwards to OnContact, which kinds override (calling the base first for the boundary rule).
    void OnTriggerEnter2D(Collider2D& other) override;

    virtual void Move();
    // The base contact: "Boundary" and "BoundaryDestroy" end the flight.
    virtual void OnContact(Collider2D& other);
    virtual void UpdateBouncingBulletAbility(const BouncingBullet& ability);
    virtual void UpdatePiercingshotAbility(const Piercingshot& ability);

    void SetInfo(int damage, float critPercent, float damageCritPercent);
    void SetInfo(int damage);
    // The damage of one hit, drawing a critical hit on each read; sets isHasCrit.
    int DameWithCrit();
    // The critical-hit draw: a whole number in 1..99 (99 values), and for a fractional chance a second
    // draw for the fraction.
    static bool CanHitCrit(float critPercent);
    // damage += round(damage x percent), ties to even.
    void ChangeDamageByPercent(float percent);
    void StopMove();
    void PlayFx();

    float speedMove() const;
    int dirBullet() const;

protected:
    Rigidbody2D* Body();
    // True when `other`'s object carries one of the play area's edge tags.
    static bool IsBoundary(const Collider2D& other);
    // The enemy whose hit box `other` is (a hit box is a child of its enemy), or null.
    static BaseEnemy* EnemyOf(const Collider2D& other);
    // The boss on `other`'s own object, or null.
    static BaseBoss* BossOf(const Collider2D& other);
    // The train gun's impact effect where this bullet is.
    void ShowGunImpactFx() const;
    // The allies' bullets end on the first enemy or boss they meet: true when `other` is one, with the
    // bullet stopped and gone and `isEnemy` telling which; the caller shows its impact, then hurts it.
    bool EndOnTarget(const Collider2D& other, bool& isEnemy);
    // `damage` to the enemy (isEnemy) or the boss that `other` belongs to; true when that hit killed it.
    bool HurtTarget(const Collider2D& other, bool isEnemy, int damage) const;
};

}  // namespace rg
