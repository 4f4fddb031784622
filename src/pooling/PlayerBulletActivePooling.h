#pragma once
#include "pooling/BulletActivePooling.h"
#include "pooling/GenericNestedPooling.h"

namespace rg {

// The gun's and the gunner's bullets, by kind (the gun's type).
class PlayerBulletActivePooling : public GenericNestedPooling<BaseBullet, BulletActivePooling> {
public:
    BaseBullet* Show(int index, Vec3 pos, int damage, float critPercent, float damageCritPercent);
    BaseBullet* Show(int index, Vec3 pos, Vec3 rot, int damage, float critPercent, float damageCritPercent);
    BaseBullet* ShowAndReturn(int index, Vec3 pos, Vec3 rot, int damage, float critPercent,
                              float damageCritPercent);
};

}  // namespace rg
