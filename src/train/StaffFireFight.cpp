/*
 * Chains the climb as nested completion callbacks: run-up, three jumps with a turn before the
 * second and third, then a walk to the work spot where Fix starts. Leaving is a single high leap
 * down, followed by a walk to the waiting spot, where it idles instead of waving.
 */
#include "train/StaffFireFight.h"

namespace rg {

void StaffFireFight::SetUpInHome() {
    BaseStaff::SetUpInHome();
    Flip(-1);
}

void StaffFireFight::MoveToTrain() {
    SetAnim(def->moveAnim, true);
    WalkTo(def->targetToJump).OnComplete([this] {
        JumpTo(def->targetJump, def->jumpPower, def->jumpDuration).OnComplete([this] {
            Flip(1);
            JumpTo(def->targetJumpHead, def->jumpPower, def->jumpDuration).OnComplete([this] {
                Flip(-1);
                JumpTo(def->targetJumpRoof, def->jumpPower, def->jumpDuration).OnComplete([this] {
                    SetAnim(def->moveAnim, true);
                    WalkTo(def->targetFix).OnComplete([this] { Fix(); });
                });
            });
        });
    });
}

void StaffFireFight::LeaveFromTrain() {
    BaseStaff::LeaveFromTrain();
    StopFixFx();
    // With a run-up point at x = -4 it lands at -6; a jumpPower of 1 becomes 3 for this leap.
    const Vec3 leap{def->targetToJump.x - kLeapBack, def->targetToJump.y, def->targetToJump.z};
    JumpTo(leap, kLeapPower * def->jumpPower, kLeapDuration).OnComplete([this] {
        SetAnim(def->moveAnim, true);
        StopFixFx();
        WalkToWait().OnComplete([this] {
            Flip(1);
            SetAnim(def->idleAnim, true);
        });
    });
}

}  // namespace rg
