#pragma once
#include "pooling/BulletActivePooling.h"
#include "pooling/GenericNestedPooling.h"

namespace rg {

// The enemies' bullets, by kind (EnemyBulletFx).
class EnemyBulletActivePooling : public GenericNestedPooling<BaseBullet, BulletActivePooling> {
public:
    BaseBullet* Show(int index, Vec3 pos, int damage, float critPercent, float damageCritPercent);
    BaseBullet* Show(int index, Vec3 pos, Vec3 rot, int damage, float critPercent, float damageCritPercent);
};

}  // namespace rg
