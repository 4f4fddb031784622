/*
 * Passes a bullet request to the sub-pool of its key, which Sub makes on first use; a key with no
 * template gives null, so callers must check the result.
 */
#include "pooling/EnemyBulletActivePooling.h"

namespace rg {

BaseBullet* EnemyBulletActivePooling::Show(int index, Vec3 pos, int damage, float critPercent,
                                           float damageCritPercent) {
    BulletActivePooling* pool = Sub(index);
    return pool ? pool->Show(pos, damage, critPercent, damageCritPercent) : nullptr;
}

BaseBullet* EnemyBulletActivePooling::Show(int index, Vec3 pos, Vec3 rot, int damage, float critPercent,
                                           float damageCritPercent) {
    BulletActivePooling* pool = Sub(index);
    return pool ? pool->Show(pos, rot, damage, critPercent, damageCritPercent) : nullptr;
}

}  // namespace rg
