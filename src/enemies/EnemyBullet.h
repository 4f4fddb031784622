#pragma once
#include <string>

#include "enemies/EnemyBulletFx.h"
#include "weapons/BaseBullet.h"
#include "weapons/BulletDef.h"

namespace rg {

// One kind of enemy bullet as authored (data/enemies.json).
struct EnemyBulletDef {
    EnemyBulletFx kind = EnemyBulletFx::SpiderCreep2;
    BulletDef bullet;  // its flight
    float radius = 0.15f;
    std::string look;  // what the renderer draws
    EnemyBulletFx enemyImpactFx = EnemyBulletFx::SpiderCreep2;
};

// A ranged enemy's shot: flies straight at where the train was, hurts the train on contact, and cancels
// out with a player's bullet it meets.
class EnemyBullet : public BaseBullet {
public:
    EnemyBulletFx enemyImpactFx = EnemyBulletFx::SpiderCreep2;

    void OnContact(Collider2D& other) override;

private:
    void ShowImpact();
};

}  // namespace rg
