/*
 * Poses and moves the rider: gripping the gun, the end-of-level poses, and the trip off the train
 * and back. The methods pass names from `def` to AnimTrack, so `def` has to be set before they are
 * called. The station trips are chains in which the completion callback of one tween starts the
 * next, and the rider's final facing and idle are set in the last callback. `JumpTo` is the leg
 * both trips share.
 */
#include "weapons/CharacterController.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/AnimTrack.h"
#include "core/CharacterMoves.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

namespace {
void Play(SingleSoundFx id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(id, false);
}
}  // namespace

void CharacterController::Start() {
    if (!skeleton) return;
    skeleton->state().OnEvent([](TrackEntry&, const SkeletonEvent& e) { AnimTrack::PlayFootstep(e.name); });
}

TrackEntryRef CharacterController::SetAnim(const std::string& name, bool loop) {
    return AnimTrack::Set(skeleton.get(), name, loop);
}

TrackEntryRef CharacterController::SetAnim(int, const std::string& name, bool loop) {
    return SetAnim(name, loop);
}

TrackEntryRef CharacterController::AddAnim(const std::string& name, bool loop) {
    return AnimTrack::Add(skeleton.get(), name, loop);
}

std::string CharacterController::CurrentAnimName() const {
    return AnimTrack::Current(skeleton.get());
}

// Works from the magnitude, so repeating a call does not toggle the side: a scaleX of -0.5 becomes
// 0.5 for dir 1 and stays -0.5 for dir -1.
void CharacterController::Flip(int dir) {
    if (skeleton) skeleton->scaleX = std::abs(skeleton->scaleX) * static_cast<float>(dir);
}

void CharacterController::SetHandPos(const std::vector<Ref<GameObject>>& handPoses) {
    // Hands are first hidden and taken back from the previous gun, so one that gets no handle
    // below does not stay attached to the old gun.
    for (Ref<GameObject>& hand : hands) {
        if (!hand) continue;
        hand->SetActive(false);
        hand->transform().SetParent(&transform(), false);
    }
    // Hands and handles pair up by index as far as the shorter list goes: with two hands and one
    // handle, the second hand stays hidden.
    for (size_t i = 0; i < handPoses.size() && i < hands.size(); ++i) {
        if (!hands[i] || !handPoses[i]) continue;
        hands[i]->transform().SetParent(&handPoses[i]->transform(), false);
        hands[i]->transform().SetLocalPosition({});
        hands[i]->SetActive(true);
    }
    SetAnim(def->holdOnAnim, true);
}

// Only hides the hands; they stay parented to the gun's handles until the next `SetHandPos`.
void CharacterController::CancelHand() {
    for (Ref<GameObject>& hand : hands)
        if (hand) hand->SetActive(false);
}

void CharacterController::Win() {
    CancelHand();
    SetAnim(def->idleAnim, true);
}

void CharacterController::Lose() {
    CancelHand();
    SetAnim(def->dieAnim, false);
}

// The falling animation is queued behind the rising one. The tween is returned so that the caller
// can attach what happens on landing.
Tween CharacterController::JumpTo(Vec3 target) {
    SetAnim(def->jumpUpAnim, false);
    AddAnim(def->jumpDownAnim, false);
    Play(SingleSoundFx::Jump);
    return CharacterMoves::Jump(transform(), target, def->jumpPower, def->jumpDuration);
}

void CharacterController::JumpDownDelayUpgrade(bool isImmediate) {
    CancelHand();
    // The immediate form goes straight to the state in which the chain below ends: at jumpDownPos,
    // facing left, in the upgrade idle.
    if (isImmediate) {
        Flip(-1);
        SetAnim(def->upgradeIdleAnim, true);
        transform().SetLocalPosition(def->jumpDownPos);
        return;
    }
    SetAnim(def->moveAnim, true);
    CharacterMoves::Walk(transform(), def->moveToJump, def->speedMove).OnComplete([this] {
        JumpTo(def->jumpDownPos).OnComplete([this] {
            Flip(-1);
            SetAnim(def->upgradeTakeAnim, false);
            AddAnim(def->upgradeIdleAnim, true);
        });
    });
}

void CharacterController::JumpUpToTrain() {
    SetAnim(def->upgradeLeaveAnim, false);
    world()
        .tweens()
        .DelayedCall(kJumpUpDelay,
                     [this] {
                         JumpTo(def->moveToJump).OnComplete([this] {
                             SetAnim(def->moveAnim, true);
                             Log::Message("SetParen");
                             CharacterMoves::Walk(transform(), originPos, def->speedMove).OnComplete([this] {
                                 Flip(1);
                                 SetAnim(def->idleAnim, true);
                             });
                         });
                     })
        .SetLink(life());
}

}  // namespace rg
