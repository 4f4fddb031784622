/*
 * Passes contacts on a hit box to its enemy's TriggerEnter and TriggerExit, dropping them when no
 * enemy is set.
 */
#include "enemies/ChildEnemy.h"

#include "enemies/BaseEnemy.h"

namespace rg {

void ChildEnemy::OnTriggerEnter2D(Collider2D& collision) {
    if (baseEnemy) baseEnemy->TriggerEnter(collision);
}

void ChildEnemy::OnTriggerExit2D(Collider2D& collision) {
    if (baseEnemy) baseEnemy->TriggerExit(collision);
}

}  // namespace rg
