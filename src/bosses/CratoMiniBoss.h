#pragma once
#include "bosses/CratoPartBoss.h"

namespace rg {

// A half of Crato, made hidden when the big boss falls and shown with a share of its numbers: attack 1,
// attack 2, then a walk to the attack-2 point and an endless combination of both attacks there.
class CratoMiniBoss : public CratoPartBoss {
public:
    const CratoMiniBossDef* mini = nullptr;  // the same record as `def`, with the series' values
    float delayTimeStartAttack = 0;          // from `def`; the second half waits a little longer
    bool isComboStarted = false;             // the endless combination has begun

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void ContinueAttack() override;

    // Gives the half its look: the skeleton starts over on `skeletonDataAsset`, with no animation.
    void SetDataAsset(const std::string& skeletonDataAsset);
    void ChangeStartTime(float extraTime) { delayTimeStartAttack += extraTime; }
    void CheckToAttack() override;
    void MoveToAttackContinios(float delayTime);
    void MoveToAttackBoth1And2(float delayTime);

protected:
    bool QueuesWalkBehindAttack() const override { return true; }
    void SlideOffEnded() override;

private:
    void BothAttacks(void (CratoMiniBoss::*then)());
    void AfterFirstCombination();
    void AfterCombination();
    float Draw(const MinMaxFloat& range);
};

}  // namespace rg
