/*
 * Keeps progress flags as integers in the current world's store: 1 means unlocked, and a key never
 * written reads as locked. The setters do not call Save themselves, unlike
 * GetSetTimeSave::SetTime.
 */
#include "core/QorUtility.h"

#include "core/SaveKeyName.h"
#include "platform/store/SettingsStore.h"
#include "platform/world/World.h"

namespace rg {

namespace {
SettingsStore& Store() {
    return World::Current()->store();
}
}  // namespace

bool QorUtility::IsGunUnlocked(int id) {
    return Store().GetInt(SaveKeyName::UnlockGunId(id), 0) == 1;
}
void QorUtility::UnlockGunBy(GunType gunType) {
    Store().SetInt(SaveKeyName::UnlockGunId(gunType), 1);
}
bool QorUtility::IsTrainUnlocked(int id) {
    return Store().GetInt(SaveKeyName::UnlockTrainId(id), 0) == 1;
}
void QorUtility::UnlockTrainBy(TrainType trainType) {
    Store().SetInt(SaveKeyName::UnlockTrainId(trainType), 1);
}

bool QorUtility::IsPrefsEqualValue(const std::string&, int defaultValue, int valueTarget) {
    // With nothing stored, defaultValue is what gets compared, so a default of 1 against a target
    // of 1 answers true before any write.
    return Store().GetInt(SaveKeyName::CanShowSelectGun, defaultValue) == valueTarget;
}

int QorUtility::SetFlagPrefs(const std::string&, int valueTarget) {
    Store().SetInt(SaveKeyName::CanShowSelectGun, valueTarget);
    return valueTarget;
}

int QorUtility::RandomDir() {
    return World::Current()->random().Range(0, 2) == 0 ? 1 : -1;
}

}  // namespace rg
