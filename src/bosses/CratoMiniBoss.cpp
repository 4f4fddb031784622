/*
 * Drives one half through a fixed series: attack 1, attack 2, then a repeating pair of both
 * attacks at one spot. CheckToAttack steps through the series by `waveAttack`, and the shared walk
 * back brings it there after each of the first two attacks. From the third step on the pair
 * reschedules itself without CheckToAttack. ContinueAttack reads `waveAttack` and `isComboStarted`
 * to resume a stopped series at the right place.
 */
#include "bosses/CratoMiniBoss.h"

#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

namespace {
constexpr float kClearAttackMix = 0.2f;
}  // namespace

float CratoMiniBoss::Draw(const MinMaxFloat& range) {
    return range.GetRandom(world().random());
}

void CratoMiniBoss::Awake() {
    BaseBoss::Awake();
    if (mini) delayTimeStartAttack = mini->delayTimeStartAttack;
}

// The handler is bound on every enable instead: the look is swapped after creation, which drops it.
void CratoMiniBoss::Start() {
    TakeParts();
}

// This can run before Start has taken the parts, so the skeleton is looked up here if needed.
// Binding here and unbinding in OnDisable leaves a hidden half without a handler.
void CratoMiniBoss::OnEnable() {
    BaseBoss::OnEnable();
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    RegisterAnimationEvents();
}

void CratoMiniBoss::OnDisable() {
    UnregisterAnimationEvents();
}

void CratoMiniBoss::SetDataAsset(const std::string& skeletonDataAsset) {
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    if (!skeleton) return;
    skeleton->SetSkeletonData(skeletonDataAsset);
    skeleton->Initialize(true);
    skeleton->ClearState();
    // The swap dropped the handler bound when the half was made.
    if (gameObject().activeInHierarchy()) RegisterAnimationEvents();
}

// `waveAttack` counts steps scheduled, not finished, and goes 0, 1, 2, 3; at 3 nothing more is
// chosen here. A fallen train returns before the count, so the pending step is not used up.
void CratoMiniBoss::CheckToAttack() {
    if (IsDeath() || !mini) return;
    if (TrainDown()) {
        SetAnim(mini->idleAnim, true);
        return;
    }
    Log::Message("Check To Attack");
    switch (waveAttack) {
        case 0:
            MoveToAttack1(delayTimeStartAttack);
            break;
        case 1:
            MoveToAttack2(Draw(mini->minMaxStartAttack2Time));
            break;
        case 2:
            MoveToAttackContinios(Draw(mini->minMaxStartAttack3Time));
            break;
        default:
            break;
    }
    waveAttack += 1;
}

void CratoMiniBoss::MoveToAttackContinios(float delayTime) {
    if (IsDeath() || !mini) return;
    Log::Message("Delay {} to attack 2", delayTime);
    AfterWait(delayTime, [this] {
        if (IsDeath()) return;
        SetAnim(mini->moveAnim, true);
        WalkTo(Scattered(mini->positionAttack2X)).OnComplete([this] {
            // Set only on arrival, so that a half stopped during the wait or the walk is sent to
            // its post again.
            isComboStarted = true;
            BothAttacks(&CratoMiniBoss::AfterFirstCombination);
        });
    });
}

void CratoMiniBoss::MoveToAttackBoth1And2(float delayTime) {
    if (!mini) return;
    AfterWait(delayTime, [this] {
        if (!IsDeath()) BothAttacks(&CratoMiniBoss::AfterCombination);
    });
}

// Attack 2 is queued behind attack 1 on the same track and alone carries the callback, so `then`
// runs once per pair, after both.
void CratoMiniBoss::BothAttacks(void (CratoMiniBoss::*then)()) {
    SetAnim(1, mini->attack1Anim, false);
    TrackEntryRef second = AddAnim(1, mini->attack2Anim, false);
    if (second) second->onComplete = [this, then](TrackEntry&) { (this->*then)(); };
}

// Fades out track 1 and draws a new pause; MoveToAttackBoth1And2 then plays the next pair, which
// ends in AfterCombination and leads back here until the half dies or its pattern is stopped.
void CratoMiniBoss::AfterFirstCombination() {
    if (skeleton) skeleton->state().SetEmptyAnimation(1, kClearAttackMix);
    MoveToAttackBoth1And2(Draw(mini->minMaxAttackContiniosTime));
}

void CratoMiniBoss::AfterCombination() {
    if (IsDeath()) return;
    AfterFirstCombination();
}

void CratoMiniBoss::ContinueAttack() {
    // Not shown yet (the big boss is still transforming): its series starts when it is.
    if (IsDeath() || !gameObject().activeInHierarchy() || !mini) return;
    StopPattern();
    SetAnim(mini->moveAnim, true);
    if (isComboStarted) {
        // Resumed at its post: the combination goes on after a fresh pause.
        MoveToAttackBoth1And2(Draw(mini->minMaxAttackContiniosTime));
    } else if (waveAttack >= 3) {
        // Stopped on the way to its post: it walks there again.
        MoveToAttackContinios(Draw(mini->minMaxStartAttack3Time));
    } else if (waveAttack != 0) {
        // The count already points past the interrupted step: stopped during attack 1 it is 1, so
        // the half goes on with attack 2 and does not repeat attack 1.
        CheckToAttack();
    } else {
        StartMove();
    }
}

void CratoMiniBoss::SlideOffEnded() {
    // The half is hidden, not destroyed, before the level flow hears of its death.
    gameObject().SetActive(false);
    if (LevelManager* level = LevelManager::Instance()) level->BossCratoMiniDeath(this);
}

}  // namespace rg
