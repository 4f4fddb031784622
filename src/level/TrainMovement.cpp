/*
 * Plays the train's idle and move animations in two variants, state 1 and state 2, and drives its
 * slide on screen together with the scenery and the smoke force. No field holds the variant; it is
 * worked out from the name of the animation on track 0, so the order of animation calls matters.
 * StartMove and StopMove set off tweens, and StopMove halts the scenery only when its wait or
 * slide is over.
 */
#include "level/TrainMovement.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "level/LevelManager.h"
#include "level/ParallaxManager.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "train/TrainController.h"
#include "weapons/BaseGun.h"
#include "weapons/CharacterController.h"

namespace rg {

SkeletonAnimation* TrainMovement::Skeleton() {
    if (!skeleton) skeleton = gameObject().GetComponent<SkeletonAnimation>();
    return skeleton.get();
}

// Being const, it does not look the skeleton up as Skeleton() does. Until some other call has
// filled the field, the name comes back empty.
std::string TrainMovement::CurrentAnimName() const {
    if (!skeleton) return {};
    const TrackEntry* e = skeleton->state().current(0);
    return e ? e->name() : std::string();
}

TrackEntryRef TrainMovement::SetAnim(const std::string& name, bool loop) {
    SkeletonAnimation* s = Skeleton();
    return s ? s->state().SetAnimation(0, name, loop) : TrackEntryRef();
}

TrackEntryRef TrainMovement::AddAnim(const std::string& name, bool loop) {
    SkeletonAnimation* s = Skeleton();
    return s ? s->state().AddAnimation(0, name, loop, 0) : TrackEntryRef();
}

void TrainMovement::PauseAnim() {
    if (SkeletonAnimation* s = Skeleton()) s->timeScale = 0;
}

// Sets the speed to 1, whatever timeScale was before the pause.
void TrainMovement::ContinueAnim() {
    if (SkeletonAnimation* s = Skeleton()) s->timeScale = 1;
}

// Only idle1Anim leads to the state 1 move; any other name, an empty one included, gives state 2.
// The name is read before SetAnim replaces the track.
void TrainMovement::SetAnimMoveByState() {
    SetAnim(CurrentAnimName() == def->idle1Anim ? def->moveState1Anim : def->moveState2Anim, true);
}

// The mirror of SetAnimMoveByState: only moveState1Anim leads back to idle1Anim, everything else
// to idle2Anim.
void TrainMovement::SetAnimIdleByState() {
    SetAnim(CurrentAnimName() == def->moveState1Anim ? def->idle1Anim : def->idle2Anim, true);
}

void TrainMovement::ResetState() {
    Skeleton();
    SetAnim(def->idle1Anim, true);
}

void TrainMovement::SetAnimMove() {
    SetAnim(def->moveState1Anim, true);
}

namespace {
// The rider takes up the gun's handles.
void RiderHoldsTheGun() {
    CharacterController* rider = CharacterController::Instance();
    TrainController* train = TrainController::Instance();
    if (rider && train && train->gun) rider->SetHandPos(train->gun->handPoses);
}
}  // namespace

// Brings the train back in state 1 whatever it showed before: idle if it already stands before the
// gate, moving otherwise or when there is no level.
void TrainMovement::Revival() {
    LevelManager* level = LevelManager::Instance();
    SetAnim(level && level->isTrainMovedToBeforeGate ? def->idle1Anim : def->moveState1Anim, true);
    RiderHoldsTheGun();
}

// Changes the variant but keeps the train idle or moving. This relies on the idle names in the def
// containing "Idle" and the move names not; an empty track counts as moving.
void TrainMovement::RestoreHpState1() {
    SetAnim(CurrentAnimName().find("Idle") != std::string::npos ? def->idle1Anim : def->moveState1Anim, true);
}

void TrainMovement::RestoreHpState2() {
    SetAnim(CurrentAnimName().find("Idle") != std::string::npos ? def->idle2Anim : def->moveState2Anim, true);
}

void TrainMovement::StartSmokeFly() {
    smokeForce = def->forceSmokeFx;
}

void TrainMovement::StopSmokeFly() {
    smokeForce = {};
}

void TrainMovement::SetSkeletonData(const std::string& dataAsset) {
    SkeletonAnimation* s = Skeleton();
    if (!s || dataAsset.empty()) return;
    s->SetSkeletonData(dataAsset);
    // The tracks are empty after this, so the ByState methods would pick state 2. Set an animation
    // by name first to get state 1.
    s->ClearState();
}

void TrainMovement::StartMove() {
    SetAnimMoveByState();
    if (ParallaxManager* parallax = ParallaxManager::Instance()) parallax->StartMove();
    TweenEngine& tweens = world().tweens();
    // With SetSpeedBased the 4 is a rate per second, not a duration. From rest, the default force
    // of (-4, 1) is reached after 1 second in x and 0.25 in y.
    tweens.To([this] { return smokeForce.x; }, [this](float v) { smokeForce.x = v; }, def->forceSmokeFx.x, 4)
        .SetSpeedBased()
        .SetLink(life());
    tweens.To([this] { return smokeForce.y; }, [this](float v) { smokeForce.y = v; }, def->forceSmokeFx.y, 4)
        .SetSpeedBased()
        .SetLink(life());
    // Also speed-based: 4 world units per second, so the time depends on the distance to
    // trainTargetX.
    tweens.MoveX(transform(), def->trainTargetX, 4).SetSpeedBased();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySingleSoundFx(SingleSoundFx::TrainMoving, false);
    RiderHoldsTheGun();
}

void TrainMovement::StopMove(float moveTime) {
    SetAnimMoveByState();
    TweenEngine& tweens = world().tweens();
    // A train already at x 0 has no distance to slide, so a delayed call fills the same moveTime
    // before the idle animation and the scenery's stop.
    if (std::fabs(transform().position().x) < 1e-3f) {
        tweens
            .DelayedCall(moveTime,
                         [this] {
                             SetAnimIdleByState();
                             if (ParallaxManager* parallax = ParallaxManager::Instance())
                                 parallax->StopMove();
                         })
            .SetLink(life());
        return;
    }
    tweens.MoveX(transform(), 0, moveTime).SetEase(Ease::Linear).OnComplete([this] {
        // The scenery scrolls at full speed during the slide and stops at once on arrival, so
        // train and background come to rest together.
        SetAnimIdleByState();
        if (ParallaxManager* parallax = ParallaxManager::Instance()) parallax->StopMove();
        Log::Message("Set anim idle");
        StopSmokeFly();
    });
}

}  // namespace rg
