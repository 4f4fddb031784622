#include "train/StaffHammer.h"

#include "audio/SoundManager.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/world/GameObject.h"

namespace rg {

void StaffHammer::Start() {
    BaseStaff::Start();
    if (!skeleton) return;
    // When the work animation stops being applied (replaced or cleared), not at each of its loops.
    skeleton->state().OnEnd([this](TrackEntry& entry) {
        if (entry.name() != def->fixAnim) return;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(fixSound, false);
    });
}

void StaffHammer::SetUpInHome() {
    BaseStaff::SetUpInHome();
    transform().SetPosition(def->targetFix);
    Flip(1);
    Fix();
}

void StaffHammer::MoveToTrain() {
    WalkToWork();
}

void StaffHammer::LeaveFromTrain() {
    BaseStaff::LeaveFromTrain();
    StepBackAndWave();
}

}  // namespace rg
