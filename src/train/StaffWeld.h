#pragma once
#include "train/BaseStaff.h"

namespace rg {

// The welder: jumps onto the train and welds up on it, sparks flying.
class StaffWeld : public BaseStaff {
public:
    void SetUpInHome() override;
    void MoveToTrain() override;
    void LeaveFromTrain() override;
};

}  // namespace rg
