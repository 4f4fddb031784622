/*
 * Picks the bullet sub-pool by key and hands the shot's position, damage and critical values on
 * unchanged. Sub makes the sub-pool the first time a key is used, so the calls share it
 * afterwards.
 */
#include "pooling/NestedBulletPooling.h"

namespace rg {

BaseBullet* NestedBulletPooling::Show(int index, Vec3 pos, int damage, float critPercent,
                                      float damageCritPercent) {
    // Null when the key has no template: with three templates, index 3 or -1 fires nothing.
    BulletActivePooling* pool = Sub(index);
    return pool ? pool->Show(pos, damage, critPercent, damageCritPercent) : nullptr;
}

BaseBullet* NestedBulletPooling::Show(int index, Vec3 pos, Vec3 rot, int damage, float critPercent,
                                      float damageCritPercent) {
    BulletActivePooling* pool = Sub(index);
    return pool ? pool->Show(pos, rot, damage, critPercent, damageCritPercent) : nullptr;
}

BaseBullet* NestedBulletPooling::ShowAndReturn(int index, Vec3 pos, Vec3 rot, int damage, float critPercent,
                                               float damageCritPercent) {
    BulletActivePooling* pool = Sub(index);
    return pool ? pool->ShowAndReturn(pos, rot, damage, critPercent, damageCritPercent) : nullptr;
}

}  // namespace rg
