#pragma once
#include "core/Singleton.h"

namespace rg {

// The rider on the train (its animations come with the riders).
class CharacterController : public Singleton<CharacterController> {
public:
    bool isOnTrain = true;
    int shootCount = 0;  // firing cycles the rider has acted out
    bool isLost = false;

    void JumpUpToTrain() { isOnTrain = true; }
    void JumpDownDelayUpgrade(bool /*isImmediate*/) { isOnTrain = false; }
    void Win() { isLost = false; }
    void Lose() { isLost = true; }
    void SetAnimIdle() { isLost = false; }
    void SetAnimShoot() { ++shootCount; }
    void SetHandPos() {}
};

}  // namespace rg
