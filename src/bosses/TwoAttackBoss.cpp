/*
 * Runs a boss's fight as a loop that drives itself through callbacks. StartMove fetches the train
 * and walks the boss to its waiting point; on arrival CheckToAttack picks an attack, and the end
 * of the attack animation walks the boss back to the same point and the same choice. Each step
 * schedules the next, so an early return on death, a missing pattern or a fallen train ends the
 * loop.
 */
#include "bosses/TwoAttackBoss.h"

#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "train/TrainController.h"

namespace rg {

namespace {
// Attack 2 ends in one jump of this height and length.
constexpr float kJumpPower = 2;
constexpr float kJumpDuration = 0.3f;
// The train's health bands the attacks are chosen by.
constexpr float kHighBand = 0.8f;
constexpr float kLowBand = 0.5f;
}  // namespace

float TwoAttackBoss::PercentHp() const {
    return train ? train->PercentHp() : 1.0f;
}

bool TwoAttackBoss::TrainDown() const {
    return train && train->currentHp <= 0;
}

void TwoAttackBoss::StartMove() {
    // A boss killed a moment ago stays dead, even if a revival asks it to go on.
    if (IsDeath()) return;
    BaseBoss::StartMove();
    // An even count selects attack 1, so below 80 % a restarted boss opens with it.
    waveAttack = 0;
    train = TrainController::Instance();
    // The train must be set before this walk ends, as CheckToAttack gives up without it. The
    // pointer names a virtual method, so a subclass's override is the one that runs.
    MoveToStartPosition(&TwoAttackBoss::CheckToAttack);
}

void TwoAttackBoss::MoveToStartPosition(void (TwoAttackBoss::*completeAction)()) {
    if (IsDeath() || !pattern) return;
    Log::Message("Move back to start position");
    WalkTo(Scattered(pattern->startX)).OnComplete([this, completeAction] {
        if (completeAction) (this->*completeAction)();
    });
}

void TwoAttackBoss::CheckToAttack() {
    if (IsDeath() || !pattern || !train) return;
    if (TrainDown()) {
        SetAnim(pattern->idleAnim, true);
        return;
    }
    Log::Message("Check To Attack");
    // The bounds are inclusive: 0.8 is still the high band and 0.5 still the middle one, while
    // 0.49 takes the low band's delay.
    const float p = PercentHp();
    if (p >= kHighBand) {
        HighBandAttack();
        return;
    }
    float delay = 0;
    if (p >= kLowBand) {
        Log::Message("50 < Percent > 80");
        delay = pattern->delayTimeAttack5080;
    } else {
        Log::Message("Percent < 50 -> ");
        delay = pattern->delayTimeAttack50;
    }
    if (waveAttack % 2 != 0)
        MoveToAttack2(delay);
    else
        MoveToAttack1(delay);
    // The middle and low bands share this count, so the attacks keep alternating even when the
    // train drops from 0.6 to 0.4 in between; the high band leaves it alone.
    waveAttack += 1;
}

void TwoAttackBoss::HighBandAttack() {
    Log::Message("Percent > 80");
    if (isFirstAttacked) {
        MoveToAttack2(pattern->delayTimeAttack80);
    } else {
        isFirstAttacked = true;
        MoveToAttack1(pattern->delayTimeStartAttack);
    }
}

void TwoAttackBoss::MoveToAttack1(float delayTime) {
    if (IsDeath() || !pattern) return;
    Log::Message("Delay {} to attack 1", delayTime);
    AfterWait(delayTime, [this] {
        if (IsDeath()) return;
        Play(idleToMoveSound);
        SetAnim(pattern->moveAnim, true);
        WalkTo(Scattered(pattern->positionAttack1X)).OnComplete([this] {
            Play(moveToAtk1Sound);
            TrackEntryRef attack = SetAnim(pattern->attack1Anim, false);
            AddAnim(pattern->moveAnim, true);
            AfterAttack(attack);
        });
    });
}

void TwoAttackBoss::MoveToAttack2(float delayTime) {
    if (IsDeath() || !pattern) return;
    Log::Message("Delay {} to attack 2", delayTime);
    AfterWait(delayTime, [this] {
        Play(idleToMoveSound);
        SetAnim(pattern->moveAnim, true);
        // The run-up, then the jump in: the strike lands on the attack's event.
        WalkTo(Scattered(pattern->positionPrepareAttack2X)).OnComplete([this] {
            Play(moveToAtk2Sound);
            // The jump keeps the boss's current y, so it lands at the height it took off from.
            const Vec3 p = transform().position();
            world()
                .tweens()
                .Jump(transform(), {pattern->positionAttack2X, p.y, 0}, kJumpPower, 1, kJumpDuration)
                .SetEase(Ease::Linear)
                .SetId(PatternId());
            TrackEntryRef attack = SetAnim(pattern->attack2Anim, false);
            AddAnim(pattern->moveAnim, true);
            AfterAttack(attack);
        });
    });
}

void TwoAttackBoss::AfterAttack(TrackEntryRef attack) {
    if (!attack) return;
    // The walk back hangs on the end of the strike's own entry, not on the looping walk animation
    // queued behind it.
    attack->onComplete = [this](TrackEntry&) { MoveToStartPosition(&TwoAttackBoss::CheckToAttack); };
}

void TwoAttackBoss::HitTrain() {
    Play(hitTrainSound);
    if (!train) train = TrainController::Instance();
    if (!train) return;
    const Vec3 at = attackPos ? attackPos->transform().position() : transform().position();
    train->TakeDamage(currentDamage, at, true, true, def ? std::string_view(def->name) : std::string_view());
}

}  // namespace rg
