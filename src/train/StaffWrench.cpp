/*
 * Stays on the ground: walks straight to its work spot and later steps back and waves.
 */
#include "train/StaffWrench.h"

namespace rg {

void StaffWrench::SetUpInHome() {
    BaseStaff::SetUpInHome();
    Flip(-1);
}

void StaffWrench::MoveToTrain() {
    WalkToWork();
}

void StaffWrench::LeaveFromTrain() {
    BaseStaff::LeaveFromTrain();
    StepBackAndWave();
}

}  // namespace rg
