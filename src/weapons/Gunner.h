#pragma once
#include "core/ClassInstance.h"
#include "core/EventDispatcher.h"
#include "platform/math/Vec.h"
#include "platform/tween/Tween.h"
#include "weapons/ImpostorAIBase.h"

namespace rg {

// The yellow gunner. In the first level where it shows up it waits beside the track holding an egg, walks
// to the train when the checkpoint starts (faster after a boss surprised it) and jumps aboard; from then
// on it rides the train in every level and shoots at the nearest threat, regular enemies before bosses.
class Gunner : public ImpostorAIBase {
public:
    // The last gunner created.
    static Gunner* Instance() { return ClassInstance<Gunner>::Get(); }

    const GunnerDef* gunnerDef = nullptr;
    EventCallback _OnHasBoss;
    Tween moveToTrainTweener;

    void SetDef(const GunnerDef* definition) {
        gunnerDef = definition;
        ImpostorAIBase::SetDef(definition);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { ClassInstance<Gunner>::Clear(this); }
    // The target choice, while the firing loop runs.
    void Update() override;

    void MoveToTrainStartPos(bool isNormal);
    void KillAll();
    void SetIdleEgg() { SetAnim(def->idleWithEggAnim, true); }
    void JumpDownDelayUpgrade(bool isImmediate) override;
    void JumpUpToTrain() override;
    // The ally impact pool's effect of the gun's key at `pos` (its rifle bullets call it).
    void ShowImpactFx(Vec3 pos);
    bool MovingToTrain() const { return moveToTrainTweener.IsActive() && moveToTrainTweener.IsPlaying(); }

private:
    void OnHasBoss();
    void KillWalk();
    void LandedOnTrain();
    // The gun form's climb back: stand points 0, 4, 2 and 1.
    void ClimbToStandPoint();
};

}  // namespace rg
