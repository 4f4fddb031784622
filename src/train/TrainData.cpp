/*
 * The record holds no unlock state: QorUtility keeps it, and a Free train skips the lookup.
 */
#include "train/TrainData.h"

#include "core/QorUtility.h"

namespace rg {

void TrainInfo::Unlock() const {
    QorUtility::UnlockTrainBy(type);
}

bool TrainInfo::IsUnlocked() const {
    return unlockType == UnlockType::Free || QorUtility::IsTrainUnlocked(Id());
}

}  // namespace rg
