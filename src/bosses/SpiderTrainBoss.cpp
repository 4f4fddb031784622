/*
 * Runs a raid that ends in flight once the train is weak enough. FirstArrival records in
 * `isTrainRemained50PercentHp` whether the train was already below the return threshold. If it was
 * not, dropping below it later makes the boss leave at once; if it was, the boss first makes a
 * short run of closing attacks. Leave is final: `isLeaving` keeps StartMove from starting another
 * series.
 */
#include "bosses/SpiderTrainBoss.h"

#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "train/TrainController.h"

namespace rg {

namespace {
constexpr float kLeaveX = -15;
constexpr float kLeaveSpeedFactor = 3;
constexpr float kHighBand = 0.8f;
constexpr int kLastClosingAttack = 4;  // the closing attacks end when the count passes this
}  // namespace

void SpiderTrainBoss::StartMove() {
    if (IsDeath() || isLeaving) return;
    BaseBoss::StartMove();
    waveAttack = 0;
    train = TrainController::Instance();
    // The cast lets the base class hold a pointer to a method of this class; it is valid because
    // the object is a SpiderTrainBoss.
    MoveToStartPosition(static_cast<void (TwoAttackBoss::*)()>(&SpiderTrainBoss::FirstArrival));
}

void SpiderTrainBoss::FirstArrival() {
    if (PercentHp() >= ReturnHpPercent()) {
        isTrainRemained50PercentHp = false;
        CheckToAttack();
    } else {
        isTrainRemained50PercentHp = true;
        LastAttackToLeave();
    }
}

void SpiderTrainBoss::CheckToAttack() {
    if (!pattern || !train) return;
    const float p = PercentHp();
    Log::Message("Check To Attack {}", p);
    if (TrainDown()) {
        SetAnim(pattern->idleAnim, true);
        return;
    }
    if (p >= kHighBand) {
        HighBandAttack();
        return;
    }
    // With a threshold of 0.6, a train at 0.7 gets attacks 1 and 2 in turn, while one at 0.5 falls
    // through to the closing attacks or the flight.
    if (p >= ReturnHpPercent()) {
        Log::Message("50 < Percent > 80");
        if (waveAttack % 2 != 0)
            MoveToAttack2(pattern->delayTimeAttack5080);
        else
            MoveToAttack1(pattern->delayTimeAttack5080);
        waveAttack += 1;
        return;
    }
    Log::Message("Percent < 0.5");
    if (isTrainRemained50PercentHp)
        LastAttackToLeave();
    else
        Leave();
}

// Counting from 0, the attacks run 1, 2, 1, 2, 1 for counts 0 to 4; the next call finds 5 and
// leaves.
void SpiderTrainBoss::LastAttackToLeave() {
    isTrainRemained50PercentHp = true;
    if (waveAttack > kLastClosingAttack) {
        Leave();
        return;
    }
    if (!pattern) return;
    if (waveAttack % 2 != 0)
        MoveToAttack2(pattern->delayTimeAttack50);
    else
        MoveToAttack1(pattern->delayTimeAttack50);
    waveAttack += 1;
}

void SpiderTrainBoss::Leave() {
    isLeaving = true;
    const Vec3 s = transform().localScale();
    // Negating x mirrors the figure for the run.
    transform().SetLocalScale({-s.x, s.y, 1});
    // Old tweens are killed before the run is created: left alive they would pull on the same
    // transform, and killed afterwards they would take the run with them.
    world().tweens().Kill(PatternId());
    world().tweens().Kill(&transform());
    world()
        .tweens()
        .MoveX(transform(), kLeaveX, (pattern ? pattern->speedMove : 1) * kLeaveSpeedFactor)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            world().Destroy(&gameObject());
            // A train destroyed meanwhile is the loss flow's to handle.
            TrainController* t = TrainController::Instance();
            // Escaping ends the boss turn just as a kill does, but only while the train still
            // stands.
            if (t && t->currentHp > 0)
                if (LevelManager* level = LevelManager::Instance()) level->BossDeath();
        });
}

void SpiderTrainBoss::HandleAnimationStateEvent(TrackEntry& entry, const SkeletonEvent& e) {
    BaseBoss::HandleAnimationStateEvent(entry, e);
    if (e.name == "Attack") HitTrain();
}

}  // namespace rg
