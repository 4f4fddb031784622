#pragma once
#include "core/ClassInstance.h"
#include "platform/math/Vec.h"
#include "platform/world/Component.h"

namespace rg {

// The yellow gunner ally (its walk, egg and shooting come with the allies).
class Gunner : public Component {
public:
    // The last gunner created.
    static Gunner* Instance() { return ClassInstance<Gunner>::Get(); }

    bool isReadyShoot = false;
    bool MovingToTrain = false;
    int gunType = 0;  // the ally gun's key in the ally pools (0: the rifle); its record comes with the allies

    void Awake() override { ClassInstance<Gunner>::Set(this); }
    void OnDestroy() override { ClassInstance<Gunner>::Clear(this); }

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
    // The ally impact pool's effect of the ally gun's key at `pos` (its rifle bullets call it).
    void ShowImpactFx(Vec3 pos);
};

}  // namespace rg
