#pragma once
#include "platform/world/Component.h"
#include "weapons/GunData.h"

namespace rg {

// The train's gun (its firing cycle, volleys and aiming come with the combat).
class BaseGun : public Component {
public:
    GunInfo gunInfo;
    GunInfo currentInfo;

    void InitInfo(const GunInfo& info, bool /*isChangeGun*/) {
        gunInfo = info;
        currentInfo = info.WorkingCopy();
    }
    void ResetAngleShoot() {}
    void SetRotationZero() {}
};

}  // namespace rg
