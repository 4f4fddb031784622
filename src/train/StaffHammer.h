#pragma once
#include "train/BaseStaff.h"

namespace rg {

// The crew member with the hammer: walks to its spot beside the train and hammers; every hammer blow
// that ends also rings out.
class StaffHammer : public BaseStaff {
public:
    void Start() override;
    void SetUpInHome() override;
    void MoveToTrain() override;
    void LeaveFromTrain() override;
};

}  // namespace rg
