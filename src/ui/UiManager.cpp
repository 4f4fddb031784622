#include "ui/UiManager.h"

#include "abilities/SelectAbilityPopup.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/ui/Text.h"
#include "progression/Revival.h"
#include "services/ISAdsManager.h"
#include "ui/InGamePopup.h"

namespace rg {

void UiManager::ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased) {
    if (GameManager* gm = GameManager::Instance()) gm->PauseAll();
    if (selectAbilityPopup) selectAbilityPopup->Show(isStartSelect, levelTrainIncreased);
}

void UiManager::ShowRevivePopup() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySingleSoundFx(SingleSoundFx::RevivePopup, false);
    if (revivalPopup) revivalPopup->Show();
}

void UiManager::ChangeHomeToInGame() {
    if (homePage) homePage->SetActive(false);
    if (inGamePopup) inGamePopup->gameObject().SetActive(true);
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->VisibleBanner(false);
}

void UiManager::ChangeInGameToHome() {
    if (homePage) homePage->SetActive(true);
    if (inGamePopup) inGamePopup->gameObject().SetActive(false);
}

void UiManager::ShowBarrier() {
    if (barrier) barrier->SetActive(true);
}

void UiManager::DisableBarrier() {
    if (barrier) barrier->SetActive(false);
}

bool UiManager::barrierShown() const {
    return barrier && barrier->activeSelf();
}

void UiManager::SetStateLoadingBanner(bool state) {
    if (loadingPanel) loadingPanel->SetActive(state);
}

void UiManager::SetLevelText() {
    LevelManager* level = LevelManager::Instance();
    levelText = "关卡 " + std::to_string(level ? level->currentLevel : 0);
    if (levelLabel) levelLabel->SetText(levelText);
}

}  // namespace rg
