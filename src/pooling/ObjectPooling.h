/*
 * Gathers references to the pools that several systems share, reached through one Singleton. The
 * references start unset and nothing here fills them.
 */
#pragma once
#include "core/Singleton.h"
#include "platform/world/Ref.h"

namespace rg {

// Declarations are enough to hold the references; code that calls into a pool must include that
// pool's own header.
class MultiEffectFxPooling;
class EnemyBulletActivePooling;
class PlayerBulletActivePooling;
class ExpsPooling;
class AbilitiesFxPooling;

// The game's shared pools, as scene references. No behaviour of its own.
class ObjectPooling : public Singleton<ObjectPooling> {
public:
    Ref<MultiEffectFxPooling> enemyDeathFxPooling;
    Ref<MultiEffectFxPooling> enemyMuzzleFxPooling;
    Ref<MultiEffectFxPooling> enemyMeleeAttackFxPooling;
    Ref<MultiEffectFxPooling> enemyImpactFxPooling;
    Ref<MultiEffectFxPooling> playerMuzzlePooling;
    Ref<MultiEffectFxPooling> playerImpactPooling;
    Ref<MultiEffectFxPooling> impostorMuzzlePooling;
    Ref<MultiEffectFxPooling> impostorImpactPooling;
    Ref<MultiEffectFxPooling> chooseAbilityFxPooling;
    Ref<EnemyBulletActivePooling> enemyBulletFxPooling;
    Ref<PlayerBulletActivePooling> playerBulletPooling;
    // Same type as playerBulletPooling but a reference of its own, so the two can have separate
    // templates.
    Ref<PlayerBulletActivePooling> impostorBulletPooling;
    Ref<ExpsPooling> expsPooling;
    Ref<AbilitiesFxPooling> abilitiesFxPooling;
};

}  // namespace rg
