/*
 * Grows a trigger circle for a short time and damages enemies whose colliders enter it. OnEnable
 * starts the radius tween, whose end switches the collider off, and OnDisable kills a tween still
 * running.
 */
#include "abilities/DeathBombFx.h"

#include "core/Tag.h"
#include "enemies/BaseEnemy.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "train/TrainController.h"
#include "weapons/BaseGun.h"

namespace rg {

void DeathBombFx::OnEnable() {
    if (!circleCollider) circleCollider = gameObject().GetComponent<CircleCollider2D>();
    if (!circleCollider || !def) return;
    CircleCollider2D* circle = circleCollider.get();
    // The radius is reset before the collider is enabled, because an earlier blast leaves it at
    // its end size.
    circle->radius = def->startSizeCollider;
    circle->SetEnabled(true);
    world()
        .tweens()
        .To([circle] { return circle->radius; }, [circle](float r) { circle->radius = r; },
            def->endSizeCollider, def->scaleDuration)
        .SetEase(Ease::OutCubic)
        .SetTarget(this)
        .SetLink(life())
        .OnComplete([circle] { circle->SetEnabled(false); });
}

void DeathBombFx::OnDisable() {
    world().tweens().Kill(TweenId(static_cast<const void*>(this)));
}

void DeathBombFx::OnTriggerEnter2D(Collider2D& other) {
    // Contacts reported after the growth has finished are ignored through the enabled test.
    if (!circleCollider || !circleCollider->enabled() || !other.gameObject().CompareTag(Tag::Enemy)) return;
    Transform* parent = other.transform().parent();
    // The enemy component is looked up on the direct parent of the collider that was hit, so a
    // collider without a parent is skipped.
    BaseEnemy* enemy = parent ? parent->gameObject().GetComponent<BaseEnemy>() : nullptr;
    if (!enemy) return;
    TrainController* train = TrainController::Instance();
    const int gunDamage = train && train->gun ? train->gun->currentInfo.damage : 0;
    if (!def) return;
    // percentDamage is a factor, not a number out of 100: a gun damage of 40 with 0.5 gives 20.
    // Without a train or gun the base is 0.
    enemy->TakeDamage(math::RoundedProduct(gunDamage, def->percentDamage), false);
}

}  // namespace rg
