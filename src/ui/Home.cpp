/*
 * Wires up the home screen's buttons in Awake. Start swaps to the in-game screen, starts the level
 * and fades the music out; settings opens its popup, and both shops share one notice. A button
 * that is not set is skipped.
 */
#include "ui/Home.h"

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "level/LevelManager.h"
#include "platform/ui/Button.h"
#include "ui/Popup.h"
#include "ui/PopupMessages.h"
#include "ui/UiManager.h"

namespace rg {

// Listeners are added when the screen first shows (the scene builds it shown).
void Home::Awake() {
    if (startLevelButton)
        startLevelButton->onClick.AddListener([] {
            // Managers are looked up at each click, not captured, so the listener keeps no pointer
            // to them and a missing one drops just its own step.
            if (UiManager* ui = UiManager::Instance()) ui->ChangeHomeToInGame();
            if (LevelManager* level = LevelManager::Instance()) level->StartLevel();
            ButtonSound();
            if (SoundManager* sound = SoundManager::Instance()) sound->FadeOutBgMusic();
        });
    if (gunShopButton) gunShopButton->onClick.AddListener([this] { ShowComingSoon(); });
    if (skinShopButton) skinShopButton->onClick.AddListener([this] { ShowComingSoon(); });
    if (settingButton)
        settingButton->onClick.AddListener([] {
            ButtonSound();
            UiManager* ui = UiManager::Instance();
            if (ui && ui->settingPopup) ui->settingPopup->SetActive(true);
        });
}

void Home::ShowComingSoon() {
    ButtonSound();
    UiManager* ui = UiManager::Instance();
    if (ui && ui->confirmPopup) ui->confirmPopup->ShowConfirmToClose("布告", PopupMessages::ComingSoon, "好");
}

}  // namespace rg
