#pragma once
#include "core/Singleton.h"

namespace rg {

// The rider on the train (its animations come with the riders).
class CharacterController : public Singleton<CharacterController> {
public:
    bool isOnTrain = true;
    void JumpUpToTrain() { isOnTrain = true; }
    void JumpDownDelayUpgrade(bool /*isImmediate*/) { isOnTrain = false; }
    void Win() {}
    void Lose() {}
    void SetAnimIdle() {}
    void SetHandPos() {}
};

}  // namespace rg
