#pragma once
#include "platform/world/Ref.h"
#include "weapons/BaseBullet.h"

namespace rg {

class GameObject;

// A bullet of the train's gun: hurts enemies and bosses and hands each such hit to the ability system,
// which decides whether it pierces on, bounces to another enemy or ends.
class Bullet : public BaseBullet {
public:
    int bouncingBulletCount = 0;  // bounces done in this flight
    int enemyLayerMask = 0;       // authored; no behaviour reads it
    Ref<GameObject> oldEnemy;     // the enemy chosen by this bullet's last bounce

    void OnEnable() override;
    void OnDisable() override;
    void OnContact(Collider2D& other) override;
    void UpdateBouncingBulletAbility(const BouncingBullet& ability) override;

private:
    void ClearFlight();
};

}  // namespace rg
