#pragma once
#include "platform/physics/PhysicsWorld.h"

namespace rg {

// The scene's physics layers and the pairs of them that never meet. Only contacts somebody listens to
// stay in the trigger world: a fresh volley's bullets overlap one another at the muzzle, and enemies
// crowd together, and neither cares.
struct PhysicsLayers {
    static constexpr int Default = 0;
    static constexpr int PlayerBullet = 8;  // the gun's, the gunners' and the bazooka's bullets
    static constexpr int EnemyBullet = 9;
    static constexpr int EnemyHitBox = 10;
    static constexpr int GateArea = 11;  // the areas over the gates, which only fliers note

    static void Apply(PhysicsWorld& physics) {
        physics.IgnoreLayerCollision(PlayerBullet, PlayerBullet);
        physics.IgnoreLayerCollision(EnemyBullet, EnemyBullet);
        physics.IgnoreLayerCollision(EnemyBullet, EnemyHitBox);
        physics.IgnoreLayerCollision(EnemyHitBox, EnemyHitBox);
        physics.IgnoreLayerCollision(PlayerBullet, GateArea);
        physics.IgnoreLayerCollision(EnemyBullet, GateArea);
    }
};

}  // namespace rg
