#include "app/ProgressAtLevel.h"

#include "core/SaveKeyName.h"
#include "platform/store/SettingsStore.h"
#include "progression/RewardProcessData.h"

namespace rg {

bool ProgressAtLevel::Write(const RewardProcessData& track, int level, SettingsStore& store) {
    bool ok = store.SetInt(SaveKeyName::CurrentLevel, level);
    if (level > 1) {
        ok = store.SetInt(SaveKeyName::TutorialShowed, 1) && ok;
        ok = store.SetInt(SaveKeyName::ReceiveGunnerYellow, 1) && ok;
    }
    // A reward is claimed by winning its claim level; the track is in claim order, so the last gun and
    // train claimed are the newest.
    for (const RewardProcess& reward : track.rewards) {
        if (reward.levelClaim >= level) break;
        if (reward.isGun()) {
            ok = store.SetInt(SaveKeyName::UnlockGunId(reward.gunType), 1) && ok;
            ok = store.SetInt(SaveKeyName::CurrentGun, static_cast<int>(reward.gunType)) && ok;
        } else {
            ok = store.SetInt(SaveKeyName::UnlockTrainId(reward.trainType), 1) && ok;
            ok = store.SetInt(SaveKeyName::CurrentTrain, static_cast<int>(reward.trainType)) && ok;
        }
    }
    return ok;
}

}  // namespace rg
