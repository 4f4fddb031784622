#pragma once
#include "platform/world/Component.h"

namespace rg {

// A member of the station's repair crew (their walk and work come with the crew).
class BaseStaff : public Component {
public:
    bool isMoveToOutScreen = false;
    bool isWorking = false;

    virtual void SetUpStartInfo() { isWorking = true; }
    virtual void LeaveFromTrain() { isWorking = false; }
    virtual void StopFix() { isWorking = false; }
    virtual void SetUpInHome() { isWorking = true; }
};

}  // namespace rg
