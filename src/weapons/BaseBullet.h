#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Rigidbody2D;
class ParticleEffect;
class Collider2D;
struct BulletDef;
struct BouncingBullet;
struct Piercingshot;

// The base of every bullet, the enemies' included: flies along its right axis until a contact ends it,
// carries its damage and decides critical hits itself.
class BaseBullet : public Component {
public:
    const BulletDef* def = nullptr;  // speedMove, dirBullet, ...
    Ref<Rigidbody2D> rb;
    Ref<ParticleEffect> fx;
    int damage = 0;
    float critPercent = 0;
    float damageCritPercent = 0;
    bool isCanMove = false;
    bool isHasCrit = false;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    virtual void Move();
    virtual void OnContact(Collider2D& other);
    virtual void UpdateBouncingBulletAbility(const BouncingBullet& ability);
    virtual void UpdatePiercingshotAbility(const Piercingshot& ability);

    void SetInfo(int damage, float critPercent, float damageCritPercent);
    void SetInfo(int damage);
    // The damage of one hit, drawing a critical hit on each read.
    int DameWithCrit();
    static bool CanHitCrit(float critPercent);
    void ChangeDamageByPercent(float percent);
    void StopMove();
    void PlayFx();
};

}  // namespace rg
