#pragma once
#include "pooling/GenericObjectActivePooling.h"
#include "weapons/BaseBullet.h"

namespace rg {

// One kind of bullet: place (and turn), start its trail, set its damage. Bullets return themselves.
class BulletActivePooling : public GenericObjectActivePooling<BaseBullet> {
public:
    BaseBullet* Show(Vec3 point, int damage, float critPercent, float damageCritPercent) override;
    BaseBullet* Show(Vec3 point, Vec3 rot, int damage, float critPercent, float damageCritPercent) override;
    BaseBullet* ShowAndReturn(Vec3 point, Vec3 rot, int damage, float critPercent,
                              float damageCritPercent) override;
};

}  // namespace rg
