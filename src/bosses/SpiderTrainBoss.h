#pragma once
#include "bosses/TwoAttackBoss.h"

namespace rg {

// The big spider train, a raider: it fights like Gobbo while the train holds `returnHpPercent` of its
// health, and when the train falls below that it turns and runs off the screen, ending the turn without
// rewards. Meeting a train already below it, it makes five closing attacks first.
class SpiderTrainBoss : public TwoAttackBoss {
public:
    const SpiderTrainBossDef* raid = nullptr;  // the same record as `def`, with the raid's values
    bool isTrainRemained50PercentHp = false;
    bool isLeaving = false;  // running off: the raid is over whatever happens to the train

    void StartMove() override;
    void CheckToAttack() override;
    void HandleAnimationStateEvent(TrackEntry& entry, const SkeletonEvent& e) override;
    void LastAttackToLeave();
    void Leave();

private:
    void FirstArrival();
    float ReturnHpPercent() const { return raid ? raid->returnHpPercent : 0; }
};

}  // namespace rg
