// The hand-offs with the bosses' halves and the developer's automatic aim.
#include "bosses/CratoBoss.h"
#include "bosses/CratoMiniBoss.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "train/TrainController.h"
#include "weapons/BaseGun.h"

namespace rg {

// Each half reports here, but the boss counts as dead only once AllMiniDeath holds. The local
// pointer keeps DestroyAll independent of what BossDeath does to currentBoss.
void LevelManager::BossCratoMiniDeath(CratoMiniBoss*) {
    auto* crato = dynamic_cast<CratoBoss*>(currentBoss.get());
    if (!crato || !crato->AllMiniDeath()) return;
    BossDeath();
    crato->DestroyAll();
}

// Returns null while the big boss's own object is still active, so a half is offered only after
// that object has been switched off.
CratoMiniBoss* LevelManager::FindBossMini() const {
    if (!currentBoss || currentBoss->gameObject().activeSelf()) return nullptr;
    auto* crato = dynamic_cast<CratoBoss*>(currentBoss.get());
    return crato ? crato->FindBossMini() : nullptr;
}

void LevelManager::SetAutoShootEnemy() {
    isAutoControlGun = !isAutoControlGun;
    TrainController* train = TrainController::Instance();
    if (train && train->gun) train->gun->isAutoControlGun = isAutoControlGun;
}

void LevelManager::Update() {
    if (!isAutoControlGun) return;
    // The current target is kept until it is gone or inactive; only then is the pool searched
    // again.
    if (!curEnemy || !curEnemy->gameObject().activeInHierarchy())
        if (EnemyPooling* pool = EnemyPooling::Instance()) curEnemy = pool->FindOneEnemyPossible();
    TrainController* train = TrainController::Instance();
    if (train && train->gun) train->gun->AutoRotateByEnemy(curEnemy.get());
}

}  // namespace rg
