/*
 * Polls the level's current boss, recording each newly seen one and then its defeat once.
 */
#include "app/BossTally.h"

#include "bosses/CratoBoss.h"
#include "level/LevelManager.h"
#include "platform/world/GameObject.h"

namespace rg {

void BossTally::Reset() {
    met.clear();
    killed.clear();
    current_ = nullptr;
    currentId_ = 0;
    counted_ = false;
}

void BossTally::Observe() {
    LevelManager* level = LevelManager::Instance();
    BaseBoss* boss = level ? level->currentBoss.get() : nullptr;
    // Compared by instance id, so a boss is added to `met` once however many frames it stays.
    if (boss && boss->gameObject().GetInstanceID() != currentId_) {
        current_ = boss;
        currentId_ = boss->gameObject().GetInstanceID();
        counted_ = false;
        met.push_back(boss->def ? boss->def->name : "boss");
    }
    // Without a current boss in the level, the last one noted is still watched.
    if (!current_ || counted_) return;
    const auto* crato = dynamic_cast<const CratoBoss*>(current_.get());
    if (crato ? crato->AllMiniDeath() : current_->IsDeath()) {
        // The watched boss is the one added to `met` last.
        killed.push_back(met.back());
        counted_ = true;
    }
}

}  // namespace rg
