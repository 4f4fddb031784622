#pragma once
#include "train/BaseStaff.h"

namespace rg {

// The fire fighter: climbs the front of the train onto its roof and sprays the fires out.
class StaffFireFight : public BaseStaff {
public:
    static constexpr float kLeapPower = 3;  // times jumpPower: the leap down off the roof
    static constexpr float kLeapDuration = 0.7f;
    static constexpr float kLeapBack = 2;  // how far behind the run-up point it lands

    void SetUpInHome() override;
    void MoveToTrain() override;
    void LeaveFromTrain() override;
};

}  // namespace rg
