#pragma once
#include "platform/world/Component.h"
#include "weapons/GunData.h"

namespace rg {

// The train's gun (its firing cycle, volleys and aiming come with the combat). The modifiers act on the
// per-level working copy.
class BaseGun : public Component {
public:
    GunInfo gunInfo;
    GunInfo currentInfo;
    int multiShootCount = 1;
    int doubleShootCount = 1;
    int diagonalBulletCount = 1;
    float angleOffset = 0;

    void InitInfo(const GunInfo& info, bool /*isChangeGun*/) {
        gunInfo = info;
        currentInfo = info.WorkingCopy();
    }
    void ChangeBaseDamagePercent(float percent);
    void ChangeShootDurationPercent(float percent);
    void ChangeCritPercent(float percent);
    void ChangeDamageCritPercent(float percent);
    void ChangeMultiShootCount(int count) { multiShootCount = count; }
    void ChangeDouBulletCount(int count) { doubleShootCount = count; }
    void ChangeDiagonalBulletCount(int count, float offset) {
        diagonalBulletCount = count;
        angleOffset = offset;
    }
    void ResetAngleShoot() {}
    void SetRotationZero() {}
};

}  // namespace rg
