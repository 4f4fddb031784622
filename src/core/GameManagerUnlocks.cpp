// The game manager's unlocks: the list of unlocked guns, installing a gun or a train, the unlock popup
// after a won level, and the in-level gun change.
#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/ListExtension.h"
#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "progression/ChangeGunUi.h"
#include "progression/RewardProcessData.h"
#include "progression/TrainGunProcess.h"
#include "progression/WinPopup.h"
#include "services/RemoteConfig.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

namespace rg {

namespace {

// A reward the player owns already is not offered again (the last level replays with the same number).
bool Owned(const GameManager& gm, const RewardProcess& reward) {
    if (reward.isGun()) {
        const size_t id = static_cast<size_t>(reward.gunType);
        return gm.gunData && id < gm.gunData->guns.size() && gm.gunData->guns[id].IsUnlocked();
    }
    const size_t id = static_cast<size_t>(reward.trainType);
    return gm.trainData && id < gm.trainData->trains.size() && gm.trainData->trains[id].IsUnlocked();
}

bool Shown(const Ref<ChangeGunUi>& button) {
    return button && button->gameObject().activeSelf();
}

}  // namespace

bool GameManager::IsGunId(int gunId) const {
    return gunData && gunId > 0 && gunId < static_cast<int>(gunData->guns.size());
}

bool GameManager::IsTrainId(int trainId) const {
    return trainData && trainId > 0 && trainId < static_cast<int>(trainData->trains.size());
}

void GameManager::SetupGunUnlocked() {
    gunUnlocked.clear();
    if (!gunData) return;
    for (const GunInfo& gun : gunData->guns)
        if (gun.IsUnlocked()) gunUnlocked.push_back(gun.type);
}

void GameManager::ShowTrainGunProcess(int levelJustPassed) {
    UiManager* ui = UiManager::Instance();
    const RewardProcess* reward =
        rewardProcessData ? rewardProcessData->FindNextReward(levelJustPassed) : nullptr;
    if (reward && Owned(*this, *reward)) reward = nullptr;
    if (!reward || !ui || !ui->trainGunProcess) {
        if (ui && ui->winPopup) ui->winPopup->Show(true);
        return;
    }
    Log::Message("Show reward process");
    ui->trainGunProcess->ShowProcess(*reward, levelJustPassed);
}

void GameManager::AssignNewGun(int gunId) {
    if (!IsGunId(gunId)) {
        Log::Error("AssignNewGun: {} is not a gun of the catalogue; the gun stays {}", gunId,
                   currentGunIndex);
        return;
    }
    world().store().SetInt(SaveKeyName::CurrentGun, gunId);
    currentGunIndex = gunId;
    TrainController* train = TrainController::Instance();
    if (!train || !train->gun) return;
    train->gun->InitInfo(gunData->guns[static_cast<size_t>(gunId)], true);
    train->PlayUpdateGunFx();
}

void GameManager::AssignNewTrain(int trainId) {
    if (!IsTrainId(trainId)) {
        Log::Error("AssignNewTrain: {} is not a train of the catalogue; the train stays {}", trainId,
                   currentTrainIndex);
        return;
    }
    world().store().SetInt(SaveKeyName::CurrentTrain, trainId);
    currentTrainIndex = trainId;
    if (TrainController* train = TrainController::Instance())
        train->InitInfo(trainData->trains[static_cast<size_t>(trainId)], true);
}

namespace {

// A random unlocked gun that no shown change button names, or 0 when there is none; the button naming the
// gun being installed keeps the current gun out.
int FreeGunId(const GameManager& gm) {
    std::vector<int> candidates;
    for (GunType type : gm.gunUnlocked)
        if (gm.IsGunId(static_cast<int>(type))) candidates.push_back(static_cast<int>(type));
    for (const Ref<ChangeGunUi>& button : gm.changeGunUis)
        if (Shown(button)) std::erase(candidates, button->gunId);
    return candidates.empty() ? 0 : ListExtension::GetRandom(candidates);
}

}  // namespace

void GameManager::ChangeGun(int newGunId) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySingleSoundFx(SingleSoundFx::ChangeGun, false);
    AssignNewGun(newGunId);
    // A change button naming the gun now installed (the tapped one, or one that the gift's or the start
    // card's gun was on) offers another, its cooldown running on.
    for (Ref<ChangeGunUi>& button : changeGunUis) {
        if (!Shown(button) || button->gunId != newGunId) continue;
        const int pick = FreeGunId(*this);
        if (pick == 0) continue;
        const GunInfo& gun = gunData->guns[static_cast<size_t>(pick)];
        button->Offer(pick, gun.dataAsset, gun.name);
    }
}

void GameManager::ChangeGun(ChangeGunUi& changeGunUi) {
    ChangeGun(changeGunUi.gunId);
}

const GunInfo* GameManager::RandomNewGun() {
    std::vector<int> candidates;
    for (GunType type : gunUnlocked) {
        int id = static_cast<int>(type);
        if (id != currentGunIndex && IsGunId(id)) candidates.push_back(id);
    }
    if (candidates.empty()) return nullptr;
    return &gunData->guns[static_cast<size_t>(ListExtension::GetRandom(candidates))];
}

void GameManager::SetUpChangeGunCooldown() {
    RemoteConfig* remote = RemoteConfig::Instance();
    if (!remote) return;
    for (Ref<ChangeGunUi>& button : changeGunUis)
        if (button) button->cooldownTime = remote->ChangeGunCooldown();
}

void GameManager::SetupStartChangeGunButton() {
    SetupGunUnlocked();
    // Entry 0 stands for no gun: it is never offered nor counted as one.
    std::vector<int> candidates;
    int guns = 0;
    for (GunType type : gunUnlocked) {
        const int id = static_cast<int>(type);
        if (!IsGunId(id)) continue;
        ++guns;
        if (id != currentGunIndex) candidates.push_back(id);
    }
    for (Ref<ChangeGunUi>& button : changeGunUis)
        if (button) button->gameObject().SetActive(false);
    if (changeGunUis.size() > 1 && changeGunUis[1]) changeGunUis[1]->gameObject().SetActive(guns > 2);
    if (changeGunUis.empty() || !changeGunUis[0] || candidates.empty()) return;
    changeGunUis[0]->gameObject().SetActive(true);
    for (Ref<ChangeGunUi>& button : changeGunUis) {
        if (!Shown(button) || candidates.empty()) continue;
        const int pick = ListExtension::GetRandom(candidates);
        const GunInfo& gun = gunData->guns[static_cast<size_t>(pick)];
        button->SetupStartData(pick, gun.dataAsset, gun.name);
        std::erase(candidates, pick);
    }
}

void GameManager::StartCooldown() {
    for (Ref<ChangeGunUi>& button : changeGunUis)
        if (Shown(button)) button->StartCooldown();
}

}  // namespace rg
