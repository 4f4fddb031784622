#pragma once
#include "pooling/BulletActivePooling.h"
#include "pooling/GenericNestedPooling.h"

namespace rg {

// Bullets of several kinds, a pool per kind: what the enemies' and the player's bullet pools share.
class NestedBulletPooling : public GenericNestedPooling<BaseBullet, BulletActivePooling> {
public:
    BaseBullet* Show(int index, Vec3 pos, int damage, float critPercent, float damageCritPercent);
    BaseBullet* Show(int index, Vec3 pos, Vec3 rot, int damage, float critPercent, float damageCritPercent);
    BaseBullet* ShowAndReturn(int index, Vec3 pos, Vec3 rot, int damage, float critPercent,
                              float damageCritPercent);
};

}  // namespace rg
