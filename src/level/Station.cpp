/*
 * Dresses one reusable object as a station or a checkpoint, plays its gates and runs the crew's
 * visit as timed coroutines. Gate callbacks hang on the completion of the animation entry, so they
 * run only when there is a gate and its animation plays to the end. An upgrade stop starts in
 * ShowStaffsUpgrade and ends by itself in UpgradeRoutine, while a crew shown by ShowStaffImmediate
 * stays until LeaveFromTrain is called.
 */
#include "level/Station.h"

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityGiftEndCheckpoint.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "train/BaseStaff.h"
#include "ui/UiManager.h"
#include "weapons/CharacterController.h"

namespace rg {

void Station::PlaceGate(SkeletonAnimation* gate, float localX) {
    if (!gate) return;
    Vec3 p = gate->transform().localPosition();
    gate->transform().SetLocalPosition({localX, p.y, 0});
}

void Station::SetupStationOrCheckpoint(Vec3 spawnPos, bool isCheckpoint) {
    // Closing both gates also clears the split flags, which would otherwise carry over from the
    // object's previous use.
    CloseRightGate();
    CloseLeftGate(nullptr);
    isCheckpointLook = isCheckpoint;
    float gateX = isCheckpoint ? def->checkpointGateX : def->stationGateX;
    PlaceGate(leftGate.get(), -gateX);
    PlaceGate(rightGate.get(), gateX);
    offset = gateX;
    // The building's centre is shifted by the gate distance so that the left gate, at local
    // -gateX, lands on spawnPos. With gateX 6 and spawnPos.x 10, the centre is at 16 and the gates
    // at 10 and 22, given unscaled gates parented directly to the station.
    transform().SetPosition(spawnPos + Vec3{offset, 0, 0});
}

void Station::OpenRightGate(std::function<void()> completeAction) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySingleSoundFx(SingleSoundFx::GateOpen, false);
    if (!rightGate) return;
    openRightEntry = rightGate->state().SetAnimation(0, "Open_Start", false);
    if (!openRightEntry) return;
    // On the Home screen the finished animation has no effect: the split flag stays false and
    // completeAction is dropped. The screen is checked when the gate has opened, not when opening
    // was asked for.
    openRightEntry->onComplete = [this, completeAction = std::move(completeAction)](TrackEntry&) {
        GameManager* gm = GameManager::Instance();
        bool home = gm && gm->screenName == ScreenName::Home;
        Log::Message("Check HOme {}", home ? "True" : "False");
        if (home) return;
        Log::Message("Invoke open right");
        // Set before the action runs, so the action already sees the right gate as split.
        rightGateSplit = true;
        if (completeAction) completeAction();
    };
}

void Station::CloseRightGate() {
    rightGateSplit = false;
    if (rightGate) rightGate->state().SetAnimation(0, "Close_Start", false);
}

void Station::OpenLeftGate(std::function<void()> completeAction) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySingleSoundFx(SingleSoundFx::GateOpen, false);
    if (!leftGate) return;
    TrackEntryRef entry = leftGate->state().SetAnimation(0, "Open_Start", false);
    if (!entry) return;
    entry->onComplete = [this, completeAction = std::move(completeAction)](TrackEntry&) {
        // Here the action runs first and still sees leftGateSplit as false, the reverse of the
        // right gate's order.
        if (completeAction) completeAction();
        leftGateSplit = true;
    };
}

void Station::CloseLeftGate(std::function<void()> completeAction) {
    leftGateSplit = false;
    if (!leftGate) return;
    TrackEntryRef entry = leftGate->state().SetAnimation(0, "Close_Start", false);
    // Without a gate or an animation entry the action is never called, so a caller must not depend
    // on it to go on.
    if (!entry || !completeAction) return;
    entry->onComplete = [completeAction = std::move(completeAction)](TrackEntry&) { completeAction(); };
}

void Station::ShowStaffsUpgrade() {
    // The barrier stays up for the whole visit; UpgradeRoutine takes it down just before moving on
    // to the next checkpoint.
    if (UiManager* ui = UiManager::Instance()) ui->ShowBarrier();
    for (auto& staff : staffs)
        if (staff) staff->SetUpStartInfo();
    if (CharacterController* rider = CharacterController::Instance()) rider->JumpDownDelayUpgrade(false);
    if (LevelManager* level = LevelManager::Instance()) level->ImpostorJumpDownDelayUpgrade(false);
    StartRoutine(UpgradeRoutine());
}

// With the default delay of 3.5 seconds, the ability gift is updated at 3.5, the crew starts to
// leave at 4.5 and the barrier drops at 7. The singletons are looked up after the waits because
// they may have changed in the meantime.
Routine Station::UpgradeRoutine() {
    co_await Seconds(def->delayUpgradeTime);
    if (AbilitesSystem* abilities = AbilitesSystem::Instance()) abilities->UpdateChooseAbilityGift();
    co_await Seconds(1);
    co_await CrewLeaves();
    UiManager* ui = UiManager::Instance();
    if (ui) ui->DisableBarrier();
    if (ui && ui->abilityGiftEndCheckpoint) ui->abilityGiftEndCheckpoint->NextCheckpoint();
    SendCrewOffScreen();
}

// Takes 2.5 seconds in all: 0.2 before the rider and the gunner jump, then 2.3 for the jumps to
// play out. Both routines await it, so a change to these waits shifts the upgrade stop and the
// plain departure alike.
Routine Station::CrewLeaves() {
    for (auto& staff : staffs)
        if (staff) staff->LeaveFromTrain();
    co_await Seconds(0.2f);
    if (CharacterController* rider = CharacterController::Instance()) rider->JumpUpToTrain();
    if (LevelManager* level = LevelManager::Instance()) level->ImpostorJumpUpToTrain();
    co_await Seconds(2.3f);
}

void Station::SendCrewOffScreen() {
    for (auto& staff : staffs)
        if (staff) staff->isMoveToOutScreen = true;
}

void Station::ShowStaffImmediate() {
    if (CharacterController* rider = CharacterController::Instance()) rider->JumpDownDelayUpgrade(true);
    if (LevelManager* level = LevelManager::Instance()) level->ImpostorJumpDownDelayUpgrade(true);
    for (auto& staff : staffs)
        if (staff) staff->SetUpInHome();
}

void Station::LeaveFromTrain(std::function<void()> leaveComplete) {
    StartRoutine(LeaveRoutine(std::move(leaveComplete)));
}

Routine Station::LeaveRoutine(std::function<void()> leaveComplete) {
    co_await CrewLeaves();
    // The callback comes after the 2.5 seconds of CrewLeaves but before the staff get their
    // off-screen flag.
    if (leaveComplete) leaveComplete();
    SendCrewOffScreen();
}

void Station::StopFix() {
    for (auto& staff : staffs)
        if (staff) staff->StopFix();
}

}  // namespace rg
