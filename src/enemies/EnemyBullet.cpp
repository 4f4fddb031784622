/*
 * Settles what an enemy's shot does on contact: it damages the train or takes a player's bullet
 * down with it, showing an impact either way.
 */
#include "enemies/EnemyBullet.h"

#include "core/Tag.h"
#include "platform/physics/Collider2D.h"
#include "platform/world/GameObject.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "train/TrainController.h"

namespace rg {

void EnemyBullet::OnContact(Collider2D& other) {
    BaseBullet::OnContact(other);
    // The base handling runs first and may have switched the bullet off. The check also stops a
    // further contact after a hit, so one bullet cannot hurt the train twice.
    if (!gameObject().activeInHierarchy()) return;  // left the play area
    GameObject& hit = other.gameObject();
    if (hit.CompareTag(Tag::Train)) {
        StopMove();
        gameObject().SetActive(false);
        ShowImpact();
        if (TrainController* train = TrainController::Instance())
            train->TakeDamage(damage, false, def ? std::string_view(def->name) : std::string_view());
    } else if (hit.CompareTag(Tag::CharacterBullet)) {
        StopMove();
        gameObject().SetActive(false);
        ShowImpact();
        // The tagged collider may sit on a child, so the whole bullet above it is switched off, or
        // the hit object itself when no bullet is found.
        BaseBullet* playerBullet = hit.GetComponentInParent<BaseBullet>();
        (playerBullet ? playerBullet->gameObject() : hit).SetActive(false);
    }
}

void EnemyBullet::ShowImpact() {
    ObjectPooling* pools = ObjectPooling::Instance();
    if (pools && pools->enemyImpactFxPooling)
        pools->enemyImpactFxPooling->Show(static_cast<int>(enemyImpactFx), transform().position());
}

}  // namespace rg
