#pragma once
#include "train/BaseStaff.h"

namespace rg {

// The crew member with the wrench: walks to its spot beside the train and tightens bolts.
class StaffWrench : public BaseStaff {
public:
    void SetUpInHome() override;
    void MoveToTrain() override;
    void LeaveFromTrain() override;
};

}  // namespace rg
