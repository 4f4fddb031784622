#include "progression/WinPopup.h"

#include <string>

#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "level/Station.h"
#include "platform/ui/Text.h"
#include "platform/world/GameObject.h"

namespace rg {

void WinPopup::Show(bool win) {
    isWin = win;
    ++shown;
    GameManager* gm = GameManager::Instance();
    if (titleText) titleText->SetText(win ? "胜利" : "你死了!");
    lostCoin = gm ? gm->coinLostInLevel : 0;
    if (lostCoinText) lostCoinText->SetText(std::to_string(lostCoin) + "<sprite=1>");
    gameObject().SetActive(true);
}

void WinPopup::OnContinue() {
    gameObject().SetActive(false);
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    level->SetupNewLevel();
    if (level->station) level->station->ShowStaffImmediate();  // the crew at work, as home shows it
    level->StartLevel();
}

}  // namespace rg
