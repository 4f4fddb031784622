// The level flow's hooks for the yellow gunner ally.
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "train/TrainController.h"
#include "weapons/CharacterController.h"
#include "weapons/Gunner.h"

namespace rg {

namespace {
// Parent for a gunner already received: the object that holds the rider, or null when there is no
// rider.
Transform* RiderParent() {
    CharacterController* rider = CharacterController::Instance();
    return rider ? rider->transform().parent() : nullptr;
}
// Spawn position 5 with z flattened to 0; without a spawner the spot is the origin.
Vec3 WaitingSpot() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    Vec3 p = spawner ? spawner->SpawnPosition(5) : Vec3{};
    p.z = 0;
    return p;
}
}  // namespace

// The first call loads and creates the gunner in a routine; later calls reuse it and only put it
// back in the place its received state asks for. The flag passed on is inverted: a gunner not yet
// received is the one that still has to move to the train.
void LevelManager::CheckAndSpawnGunnerYellow() {
    TrainController* train = TrainController::Instance();
    if (!gunner) {
        StartRoutine(SpawnGunnerYellow(!ImpostorAIBase::GunnerReceived(world())));
        return;
    }
    if (ImpostorAIBase::GunnerReceived(world())) {
        gunner->transform().SetParent(RiderParent(), true);
        gunner->SetInitData();
        if (train) train->SetHealPosUp();
    } else {
        gunner->KillAll();
        gunner->transform().SetPosition(WaitingSpot());
        if (train) train->SetHealPosBot();
    }
}

// The gunner reference is filled only after the asynchronous load and one more frame, so the
// Impostor hooks test it and do nothing until then. A failed load is logged and leaves it empty.
Routine LevelManager::SpawnGunnerYellow(bool isMoveToTrain) {
    auto load = world().assets().LoadAsync("GunnerYellow");
    co_await Load(load);
    co_await NextFrame();
    if (!load->result) {
        Log::Error("CheckAndSpawnGunnerYellow: {}", load->error);
        co_return;
    }
    TrainController* train = TrainController::Instance();
    GameObject* made = nullptr;
    // Not received yet: it is placed in the world at the waiting spot as an idle egg. Otherwise it
    // is created directly under the rider's parent, ready for use.
    if (isMoveToTrain) {
        made = world().Instantiate(*load->result, WaitingSpot(), {});
        gunner = made ? made->GetComponentInChildren<Gunner>(true) : nullptr;
        if (gunner) gunner->SetIdleEgg();
        if (train) train->SetHealPosBot();
    } else {
        made = world().Instantiate(*load->result, RiderParent());
        gunner = made ? made->GetComponentInChildren<Gunner>(true) : nullptr;
        if (gunner) gunner->SetInitData();
        if (train) train->SetHealPosUp();
    }
    Log::Message("CheckAndSpawnGunnerYellow");
}

// Does nothing for a gunner already received or ready to shoot. The move starts one second later,
// so the gunner is tested again then, and the link to this object's life keeps the callback from
// running on a destroyed manager.
void LevelManager::GunnerMoveToTrain() {
    if (ImpostorAIBase::GunnerReceived(world()) || !gunner || gunner->isReadyShoot) return;
    world()
        .tweens()
        .DelayedCall(1,
                     [this] {
                         if (gunner) gunner->MoveToTrainStartPos(true);
                     })
        .SetLink(life());
}

void LevelManager::ImpostorStartShoot() {
    if (gunner) gunner->StartShoot();
}
void LevelManager::ImpostorStopShoot() {
    if (gunner) gunner->StopShoot();
}
void LevelManager::ImpostorScare() {
    if (gunner) gunner->SetScareInTrain();
}
// Applies only to a received gunner; one still in egg form gets the scare state instead of its
// initial data.
void LevelManager::ImpostorInitData() {
    if (!gunner || !ImpostorAIBase::GunnerReceived(world())) return;
    if (gunner->IsEggForm())
        ImpostorScare();
    else
        gunner->SetInitData();
}
void LevelManager::ImpostorLose() {
    if (gunner) gunner->Death();
}
void LevelManager::ImpostorWin() {
    if (gunner) gunner->Win();
}
void LevelManager::ImpostorHit() {
    if (gunner) gunner->Fall();
}
void LevelManager::ImpostorJumpDownDelayUpgrade(bool isImmediate) {
    if (gunner) gunner->JumpDownDelayUpgrade(isImmediate);
}
void LevelManager::ImpostorJumpUpToTrain() {
    if (gunner) gunner->JumpUpToTrain();
}

}  // namespace rg
