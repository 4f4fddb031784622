#pragma once
#include "bosses/BaseBoss.h"

namespace rg {

class TrainController;

// The pattern Gobbo and both spider trains share: walk to the waiting point, choose the next attack by
// the train's health, wait, then walk in and strike (attack 1) or run up and jump in (attack 2), and
// walk back. Both strikes hurt the train on their animation's "Attack" event.
class TwoAttackBoss : public BaseBoss {
public:
    const TwoAttackBossDef* pattern = nullptr;  // the same record as `def`, with the pattern's values
    Ref<TrainController> train;
    bool isFirstAttacked = false;
    int waveAttack = 0;

    void StartMove() override;
    virtual void CheckToAttack();
    void MoveToAttack1(float delayTime);
    void MoveToAttack2(float delayTime);
    // Walks to the waiting point, then runs `completeAction` (none: just stands there).
    void MoveToStartPosition(void (TwoAttackBoss::*completeAction)());

protected:
    // The strike on the "Attack" event.
    void HitTrain();
    float PercentHp() const;
    bool TrainDown() const;
    // At 80 % or more: the first attack of the fight is attack 1 after the start delay, every later one
    // attack 2.
    void HighBandAttack();

private:
    void AfterAttack(TrackEntryRef attack);
};

}  // namespace rg
