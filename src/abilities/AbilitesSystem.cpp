#include "abilities/AbilitesSystem.h"

#include "abilities/SelectAbilityPopup.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "level/Station.h"
#include "platform/tween/TweenEngine.h"
#include "ui/UiManager.h"
#include "weapons/BaseBullet.h"

namespace rg {

void AbilitesSystem::ChooseAbilityEndWave(int, int, Vec3) {
    if (UiManager* ui = UiManager::Instance()) ui->ShowBarrier();
    ++chosenCount;
    world()
        .tweens()
        .NewSequence()
        .AppendInterval(0.4f)
        .AppendCallback([this] { CloseOffer(); })
        .SetLink(life());
}

// With no hit ability taken a player bullet ends at its first hit; the abilities come later.
void AbilitesSystem::ExecuteBulletHitEnemy(BaseBullet& baseBullet) {
    baseBullet.gameObject().SetActive(false);
}

void AbilitesSystem::ExecuteEnemyWhenDeath(Vec3) {}

void AbilitesSystem::CloseOffer() {
    UiManager* ui = UiManager::Instance();
    if (ui) ui->DisableBarrier();
    if (!isStartLevel) {
        GameManager::Instance()->ShowSelectAbility(0);
        return;
    }
    if (ui) ui->ShowBarrier();
    if (ui && ui->selectAbilityPopup) ui->selectAbilityPopup->CloseOnly();
    LevelManager* level = LevelManager::Instance();
    auto begin = [] {
        GameManager::Instance()->ContinueAll();
        LevelManager::Instance()->StartMoveAndSpawnEnemy(true);
    };
    if (level && level->station)
        level->station->LeaveFromTrain(begin);
    else
        begin();
}

}  // namespace rg
