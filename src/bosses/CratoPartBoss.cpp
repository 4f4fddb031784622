/*
 * Carries the attack cycle that the big boss and its halves share: wait, walk to the strike point,
 * attack on track 1, walk back, and ask CheckToAttack for the next step. Each stage is started by
 * the completion of the one before. Waits and walks run under the pattern id, so StopPattern can
 * break the chain. Damage is dealt apart from it, when the skeleton raises "Attack".
 */
#include "bosses/CratoPartBoss.h"

#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "train/TrainController.h"

namespace rg {

namespace {
constexpr float kClearAttackMix = 0.2f;
}  // namespace

bool CratoPartBoss::TrainDown() const {
    return train && train->currentHp <= 0;
}

void CratoPartBoss::StartMove() {
    if (IsDeath()) return;
    BaseBoss::StartMove();
    // Every fresh start begins the attack order again, before the walk whose end calls
    // CheckToAttack.
    waveAttack = 0;
    train = TrainController::Instance();
    Log::Message("Train {}", train ? train->gameObject().name() : std::string());
    MoveToStartPosition(&CratoPartBoss::CheckToAttack);
}

void CratoPartBoss::MoveToStartPosition(void (CratoPartBoss::*completeAction)()) {
    if (IsDeath() || !part) return;
    Log::Message("Move back to start position");
    WalkTo(Scattered(part->startX)).OnComplete([this, completeAction] {
        if (completeAction) (this->*completeAction)();
    });
}

void CratoPartBoss::WalkBack() {
    MoveToStartPosition(&CratoPartBoss::CheckToAttack);
}

void CratoPartBoss::MoveToAttack1(float delayTime) {
    MoveToAttack(delayTime, 1);
}

void CratoPartBoss::MoveToAttack2(float delayTime) {
    MoveToAttack(delayTime, 2);
}

void CratoPartBoss::MoveToAttack(float delayTime, int attack) {
    if (IsDeath() || !part) return;
    Log::Message("Delay {} to attack {}", delayTime, attack);
    AfterWait(delayTime, [this, attack] {
        // The boss may have fallen during the wait, so death is checked again before the walk
        // begins.
        if (IsDeath()) return;
        Play(idleToMoveSound);
        SetAnim(part->moveAnim, true);
        WalkTo(Scattered(attack == 1 ? part->positionAttack1X : part->positionAttack2X))
            .OnComplete([this, attack] {
                Play(attack == 1 ? moveToAtk1Sound : moveToAtk2Sound);
                AttackOnTrack1(attack == 1 ? part->attack1Anim : part->attack2Anim, &CratoPartBoss::WalkBack);
                // The attack is on track 1, so the walk queued on track 0 plays beneath it.
                if (QueuesWalkBehindAttack()) AddAnim(0, part->moveAnim, true);
            });
    });
}

TrackEntryRef CratoPartBoss::AttackOnTrack1(const std::string& animation, void (CratoPartBoss::*then)()) {
    TrackEntryRef entry = SetAnim(1, animation, false);
    if (entry)
        entry->onComplete = [this, then](TrackEntry&) {
            if (skeleton) skeleton->state().SetEmptyAnimation(1, kClearAttackMix);
            (this->*then)();
        };
    return entry;
}

void CratoPartBoss::RegisterEventSkeletonExtra(TrackEntry&, const SkeletonEvent& e) {
    // A strike already under way when the boss falls does not land.
    if (e.name != "Attack" || IsDeath()) return;
    if (LogsStrikes()) Log::Message("Attack");
    Play(hitTrainSound);
    // The train is normally taken in StartMove; an empty reference is looked up once more before
    // the strike is dropped.
    if (!train) train = TrainController::Instance();
    if (!train) return;
    // As authored: the body point when track 0 plays "Attack1", the head point otherwise.
    const TrackEntry* main = skeleton ? skeleton->state().current(0) : nullptr;
    const Ref<GameObject>& point = main && main->name() == "Attack1" ? attackPos : headAttackPos;
    // Without an impact point the hit is placed at the boss's own position.
    const Vec3 at = point ? point->transform().position() : transform().position();
    train->TakeDamage(currentDamage, at, true, true, def ? std::string_view(def->name) : std::string_view());
}

}  // namespace rg
