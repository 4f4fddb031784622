#pragma once
#include "enemies/BaseEnemy.h"
#include "pooling/GenericObjectActivePooling.h"

namespace rg {

// The enemies of one kind.
class EnemyMiniActivePooling : public GenericObjectActivePooling<BaseEnemy> {
public:
    // Activated and placed; the enemy pool starts it.
    BaseEnemy* ShowAndReturn(Vec3 point) override;
    void ReturnToPool(BaseEnemy* obj) override;
};

}  // namespace rg
