#pragma once
#include "bosses/BaseBoss.h"

namespace rg {

class TrainController;

// What the big Crato and its two halves share: the walk to the waiting point, the two attacks played on
// track 1 over the walk, and the strike on the "Attack" event at one of two points of the train.
class CratoPartBoss : public BaseBoss {
public:
    const CratoPartDef* part = nullptr;  // the same record as `def`, with the attack values
    Ref<GameObject> headAttackPos;
    Ref<TrainController> train;
    bool isFirstAttacked = false;
    int waveAttack = 0;

    void StartMove() override;
    void RegisterEventSkeletonExtra(TrackEntry& entry, const SkeletonEvent& e) override;
    virtual void CheckToAttack() = 0;
    void MoveToAttack1(float delayTime);
    void MoveToAttack2(float delayTime);
    // Walks to the waiting point, then runs `completeAction` (none: just stands there).
    void MoveToStartPosition(void (CratoPartBoss::*completeAction)());

protected:
    // The big boss logs its strikes; its halves do not.
    virtual bool LogsStrikes() const { return false; }
    // The halves keep walking on track 0 behind an attack.
    virtual bool QueuesWalkBehindAttack() const { return false; }
    bool TrainDown() const;
    // An attack on track 1; when it completes, track 1 clears and `then` runs.
    TrackEntryRef AttackOnTrack1(const std::string& animation, void (CratoPartBoss::*then)());
    void WalkBack();

private:
    void MoveToAttack(float delayTime, int attack);
};

}  // namespace rg
