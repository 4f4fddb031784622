/*
 * Takes a bullet from the pool, places it, starts its effect and then sets its damage and crit
 * values; null comes back when the pool gives none. No timed return is booked here.
 */
#include "pooling/BulletActivePooling.h"

namespace rg {

// Rotation is left as the bullet came, unlike in the overload below.
BaseBullet* BulletActivePooling::Show(Vec3 point, int damage, float critPercent, float damageCritPercent) {
    BaseBullet* bullet = GetObjPossible();
    if (!bullet) return nullptr;
    bullet->transform().SetPosition(point);
    bullet->PlayFx();
    bullet->SetInfo(damage, critPercent, damageCritPercent);
    return bullet;
}

BaseBullet* BulletActivePooling::Show(Vec3 point, Vec3 rot, int damage, float critPercent,
                                      float damageCritPercent) {
    // Both names do the same here, since neither books a return.
    return ShowAndReturn(point, rot, damage, critPercent, damageCritPercent);
}

BaseBullet* BulletActivePooling::ShowAndReturn(Vec3 point, Vec3 rot, int damage, float critPercent,
                                               float damageCritPercent) {
    BaseBullet* bullet = GetObjPossible();
    if (!bullet) return nullptr;
    bullet->transform().SetEulerAngles(rot);
    bullet->transform().SetPosition(point);
    bullet->PlayFx();
    bullet->SetInfo(damage, critPercent, damageCritPercent);
    return bullet;
}

}  // namespace rg
