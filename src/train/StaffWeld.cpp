/*
 * Reaches the roof by a walk, one jump and a second walk, each started by the completion of the
 * one before. It leaves by jumping back to the run-up point, and only after landing does
 * StepBackAndWave take over.
 */
#include "train/StaffWeld.h"

#include "platform/tween/Ease.h"

namespace rg {

void StaffWeld::SetUpInHome() {
    BaseStaff::SetUpInHome();
    Flip(1);
}

void StaffWeld::MoveToTrain() {
    SetAnim(def->moveAnim, true);
    WalkTo(def->targetToJump).OnComplete([this] {
        JumpTo(def->targetJump, def->jumpPower, def->jumpDuration).OnComplete([this] {
            SetAnim(def->moveAnim, true);
            // The last steps on the roof slow down as it arrives.
            WalkTo(def->targetFix).SetEase(kDefaultEase).OnComplete([this] { Fix(); });
        });
    });
}

void StaffWeld::LeaveFromTrain() {
    BaseStaff::LeaveFromTrain();
    JumpTo(def->targetToJump, def->jumpPower, def->jumpDuration).OnComplete([this] {
        StopFixFx();
        StepBackAndWave();
    });
}

}  // namespace rg
