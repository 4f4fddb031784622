#include "weapons/BaseGun.h"

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"

namespace rg {

void BaseGun::ChangeBaseDamagePercent(float percent) {
    currentInfo.damage += math::RoundedProduct(currentInfo.damage, percent);
    Log::Message("ChangeBaseDamagePercent({}%) to {}", percent * 100, currentInfo.damage);
}

void BaseGun::ChangeShootDurationPercent(float percent) {
    currentInfo.shootDuration -= currentInfo.shootDuration * percent;
    Log::Message("ChangeShootDurationPercent({}%) to {}", percent * 100, currentInfo.shootDuration);
}

void BaseGun::ChangeCritPercent(float percent) { currentInfo.critPercent += currentInfo.critPercent * percent; }

void BaseGun::ChangeDamageCritPercent(float percent) {
    currentInfo.damageCritPercent += currentInfo.damageCritPercent * percent;
}

}  // namespace rg
