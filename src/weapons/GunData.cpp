/*
 * Leaves gun unlocks to QorUtility, not the record; a Free gun skips the lookup.
 */
#include "weapons/GunData.h"

#include "core/QorUtility.h"

namespace rg {

void GunInfo::Unlock() const {
    QorUtility::UnlockGunBy(type);
}

bool GunInfo::IsUnlocked() const {
    return unlockType == UnlockType::Free || QorUtility::IsGunUnlocked(Id());
}

}  // namespace rg
