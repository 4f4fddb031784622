#include "abilities/AbilityGiftEndCheckpoint.h"

#include "level/LevelManager.h"
#include "level/Station.h"
#include "platform/world/GameObject.h"

namespace rg {

void AbilityGiftEndCheckpoint::Show(std::function<void()> nextCheckpointAction) {
    action_ = std::move(nextCheckpointAction);
    buyCount = 0;
    gameObject().SetActive(true);
}

void AbilityGiftEndCheckpoint::OnNextCheckpointButton() {
    if (buyCount <= 0) {
        NextCheckpoint();
        return;
    }
    LevelManager* level = LevelManager::Instance();
    if (level && level->station) level->station->ShowStaffsUpgrade();
}

void AbilityGiftEndCheckpoint::NextCheckpoint() {
    gameObject().SetActive(false);
    auto action = std::move(action_);
    action_ = nullptr;
    if (action) action();
}

}  // namespace rg
