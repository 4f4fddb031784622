#include "enemies/ExpsPooling.h"

#include "abilities/SelectAbilityPopup.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/world/World.h"
#include "ui/UiManager.h"

namespace rg {

void ExpsPooling::RespawnAllAndMoveToTrain() {
    GameManager* gm = GameManager::Instance();
    gm->levelTrainIncreased = 0;
    // Each seed reaches the train; the flight itself comes with the seeds.
    std::vector<float> arriving = std::move(seeds);
    seeds.clear();
    for (float exp : arriving)
        gm->IncreaseExp(exp);
    AfterLastSeed();
}

void ExpsPooling::AfterLastSeed() {
    LevelManager* level = LevelManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (level->LastAfterAll()) {
        UiManager* ui = UiManager::Instance();
        if (ui && ui->selectAbilityPopup) ui->selectAbilityPopup->Close();
        gm->ContinueAll();
        level->DelayNextWaveOrCheckpoint();
        return;
    }
    gm->ShowSelectAbility(1);
}

}  // namespace rg
