#pragma once
#include "platform/world/Component.h"

namespace rg {

// The yellow gunner ally (its walk, egg and shooting come with the allies).
class Gunner : public Component {
public:
    bool isReadyShoot = false;
    bool MovingToTrain = false;

    void StartShoot() {}
    void StopShoot() {}
    void SetScareInTrain() {}
    void SetInitData() {}
    void SetIdleEgg() {}
    void Death() {}
    void Win() {}
    void Fall() {}
    void JumpDownDelayUpgrade(bool /*isImmediate*/) {}
    void JumpUpToTrain() {}
    void KillAll() {}
    void MoveToTrainStartPos(bool /*isNormalSpeed*/) {}
};

}  // namespace rg
