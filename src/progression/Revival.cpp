#include "progression/Revival.h"

#include "core/GameManager.h"
#include "platform/world/GameObject.h"
#include "progression/WinPopup.h"
#include "services/ISAdsManager.h"
#include "ui/UiManager.h"

namespace rg {

void Revival::OnReviveButton() {
    ISAdsManager* ads = ISAdsManager::Instance();
    auto revive = [this] {
        gameObject().SetActive(false);
        if (GameManager* gm = GameManager::Instance()) gm->RevivalSuccess();
    };
    if (ads)
        ads->CheckAndShowVideoReward(revive);
    else
        revive();
}

void Revival::OnNoThanksButton() {
    gameObject().SetActive(false);
    UiManager* ui = UiManager::Instance();
    if (ui && ui->winPopup) ui->winPopup->Show(false);
}

}  // namespace rg
