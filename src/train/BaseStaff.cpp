/*
 * Moves a crew member through its visit with tweens whose completion callbacks start the next
 * step, so each walk or jump begins where the last one ended. SetUpStartInfo places it off screen
 * and, after a delay, calls the virtual MoveToTrain; LeaveFromTrain ends the work, and Update
 * carries it off with the scenery once isMoveToOutScreen is set. The work sound and effect are
 * started by an event inside the animation, not by Fix itself. Most steps read `def` unchecked, so
 * SetDef has to come first.
 */
#include "train/BaseStaff.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/AnimTrack.h"
#include "core/CharacterMoves.h"
#include "core/Common.h"
#include "enemies/InsideUnitCircle.h"
#include "level/ParallaxManager.h"
#include "level/ScaleCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/world/GameObject.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"

namespace rg {

namespace {
void Play(SingleSoundFx id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(id, false);
}
}  // namespace

// The extra unit is inside the product, so the margin beyond the border grows with the camera
// scale as well.
float BaseStaff::ScreenEdge() {
    return (Common::RightBorderX + 1) * ScaleCamera::Scale();
}

void BaseStaff::Start() {
    if (!skeleton) return;
    skeleton->state().OnEvent(
        [this](TrackEntry& entry, const SkeletonEvent& e) { HandleAnimationEvent(entry, e); });
}

void BaseStaff::HandleAnimationEvent(TrackEntry&, const SkeletonEvent& e) {
    // An event that PlayFootstep accepts goes no further. The next line lets only the authored
    // work event through, and only for a member with a clip.
    if (AnimTrack::PlayFootstep(e.name)) return;
    if (e.name != def->fixEvent || fixSound.clip.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) {
        AudioSource* source = sound->PlayAndReturnSingleSoundFx(fixSound, false);
        fixAudioSource = source;
        // Remembered so that StopFixSound can tell whether the source still plays this member's
        // clip.
        fixClip_ = source ? source->clip() : nullptr;
    }
    if (ParticleEffect* fx = fixFx.get()) {
        if (!fx->gameObject().activeSelf()) fx->gameObject().SetActive(true);
        if (!fx->isPlaying()) fx->Play();
    }
}

TrackEntryRef BaseStaff::SetAnim(const std::string& name, bool loop) {
    return AnimTrack::Set(skeleton.get(), name, loop);
}

TrackEntryRef BaseStaff::AddAnim(const std::string& name, bool loop) {
    return AnimTrack::Add(skeleton.get(), name, loop);
}

std::string BaseStaff::CurrentAnimName() const {
    return AnimTrack::Current(skeleton.get());
}

void BaseStaff::Flip(int dir) {
    // Taking the absolute value first makes the result depend on `dir` alone: a scale of -0.5 with
    // dir 1 becomes 0.5, and a second call changes nothing.
    if (skeleton) skeleton->scaleX = std::abs(skeleton->scaleX) * static_cast<float>(dir);
    // The work effect sits at the tool, in front of the member.
    if (ParticleEffect* fx = fixFx.get()) {
        Vec3 p = fx->transform().localPosition();
        p.x = std::abs(p.x) * static_cast<float>(dir);
        fx->transform().SetLocalPosition(p);
    }
}

void BaseStaff::SetWaveHand() {
    if (!def->waveHandAnim.empty()) SetAnim(def->waveHandAnim, true);
}

void BaseStaff::StopFixFx() {
    if (ParticleEffect* fx = fixFx.get()) fx->Stop();
}

void BaseStaff::StopFixSound() {
    // The pool hands sources on: one that plays something else by now is not ours to stop.
    AudioSource* source = fixAudioSource.get();
    if (source && source->isPlaying() && source->clip() == fixClip_) source->Stop();
    fixAudioSource.reset();
}

void BaseStaff::StopFix() {
    SetAnim(def->idleAnim, true);
    StopFixFx();
    StopFixSound();
}

Tween BaseStaff::WalkTo(Vec3 target) {
    return CharacterMoves::Walk(transform(), target, def->speedMove.GetRandom(world().random()));
}

Tween BaseStaff::JumpTo(Vec3 target, float power, float duration) {
    // Neither animation loops, so the caller chooses what follows in its completion callback.
    SetAnim(def->jumpUpAnim, false);
    AddAnim(def->jumpDownAnim, false);
    Play(SingleSoundFx::Jump);
    return CharacterMoves::Jump(transform(), target, power, duration);
}

Tween BaseStaff::WalkToWait() {
    const Vec2 around = InsideUnitCircle(world().random());
    return WalkTo(def->waitPos + Vec3{around.x, around.y, 0});
}

void BaseStaff::WalkToWork() {
    SetAnim(def->moveAnim, true);
    // Fix is virtual and runs on arrival, so a subclass's own work would start here.
    WalkTo(def->targetFix).OnComplete([this] { Fix(); });
}

void BaseStaff::StepBackAndWave() {
    SetAnim(def->moveAnim, true);
    WalkToWait().OnComplete([this] {
        Flip(1);
        SetWaveHand();
    });
}

void BaseStaff::SetUpStartInfo() {
    // Drops a DelayMoveToTrain still waiting from an earlier call, which would otherwise start a
    // second walk.
    StopAllRoutines();
    // A member the last station never showed may still be marked as leaving.
    isMoveToOutScreen = false;
    const float e = ScreenEdge();
    // Enters from the side `dir` names and faces the other way: dir 1 stands at +e and looks left,
    // dir -1 stands at -e and looks right.
    transform().SetPosition({e * static_cast<float>(def->dir), def->posInitY.GetRandom(world().random()), 0});
    Flip(-def->dir);
    StopFixFx();
    gameObject().SetActive(true);
    StartRoutine(DelayMoveToTrain());
}

Routine BaseStaff::DelayMoveToTrain() {
    co_await Seconds(def->moveToTrainDelay);
    MoveToTrain();
}

// Only ends the work and turns left; the subclasses add their own way down or back after calling
// this.
void BaseStaff::LeaveFromTrain() {
    StopFixSound();
    StopFixFx();
    Flip(-1);
}

void BaseStaff::SetUpInHome() {
    StopAllRoutines();
    isMoveToOutScreen = false;
    transform().SetPosition(def->targetFix);
    gameObject().SetActive(true);
    Fix();
}

void BaseStaff::Update() {
    if (!isMoveToOutScreen) return;
    ParallaxManager* parallax = ParallaxManager::Instance();
    // Without a parallax manager the speed is 0 and the member stays where it is.
    const float speed = parallax ? parallax->currentSpeedMove : 0.0f;
    Vec3 p = transform().position();
    // Scaling by the frame time keeps it level with the scenery at any frame rate: speed 5 over
    // 0.02 s moves it 0.1 to the left.
    p.x -= speed * world().time().deltaTime();
    transform().SetPosition(p);
    // The exit is the left edge, whichever side the member entered from.
    if (p.x < -ScreenEdge()) {
        isMoveToOutScreen = false;
        gameObject().SetActive(false);
    }
}

}  // namespace rg
