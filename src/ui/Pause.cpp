#include "ui/Pause.h"

#include "abilities/AbilityListUI.h"
#include "audio/ButtonSound.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "services/ISAdsManager.h"
#include "train/TrainController.h"
#include "ui/CountdownPause.h"
#include "ui/LoadingUi.h"
#include "ui/UiManager.h"

namespace rg {

// The buttons get their listeners as soon as the popup first shows, so a tap in its first frame counts.
void Pause::Awake() {
    if (continueButton)
        continueButton->onClick.AddListener([this] {
            ButtonSound();
            if (ISAdsManager* ads = ISAdsManager::Instance())
                ads->CheckAndShowInterstitial(InterAdType::ContinueGame);
            Continue();
        });
    if (exitLevelButton) exitLevelButton->onClick.AddListener([this] { OnExitLevelButton(); });
}

void Pause::OnEnable() {
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->ShowBanner();
}

void Pause::OnDisable() {
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->VisibleBanner();
}

// A fallen train has nothing left to pause: its destruction plays through to the revival offer or the
// loss, and a pause over it would stand under the input barrier, out of reach, with the game stopped.
void Pause::Open() {
    TrainController* train = TrainController::Instance();
    if (train && train->CurrentHp() <= 0) return;
    if (GameManager* gm = GameManager::Instance()) gm->PauseGame();
    Show();
}

void Pause::Show() {
    gameObject().SetActive(true);
    Log::Message("Pause");
    if (abilityList) abilityList->Show();
}

// Play resumes through the countdown, which lets time run again when it ends.
void Pause::Continue() {
    gameObject().SetActive(false);
    UiManager* ui = UiManager::Instance();
    if (ui && ui->countdownPause) ui->countdownPause->Show();
}

void Pause::Dismiss() {
    gameObject().SetActive(false);
    if (GameManager* gm = GameManager::Instance()) gm->ContinueGame();
}

void Pause::OnExitLevelButton() {
    ButtonSound();
    gameObject().SetActive(false);
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    ui->ShowConfirmExitLevel([this] { ExitLevel(); }, [this] { Show(); });
}

// The level is set up afresh behind the loading screen, and the home screen follows when it ends.
void Pause::ExitLevel() {
    ++exits;
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->CheckAndShowInterstitial(InterAdType::ExitGame);
    EventDispatcher::PostEvent(this, EventID::StopShoot);
    world().tweens().KillAll();
    world().time().SetTimeScale(1);
    UiManager* ui = UiManager::Instance();
    if (ui && ui->loadingUi) ui->loadingUi->ShowLoadingLevel(false);
    if (EnemyPooling* enemies = EnemyPooling::Instance()) {
        enemies->ReturnAllToPool();
        // The list and the count are of the level just left: a bullet must find none of its enemies.
        enemies->ClearAllEnemy();
        enemies->totalEnemy = 0;
    }
    if (LevelManager* level = LevelManager::Instance()) level->ChangeToHome();
}

}  // namespace rg
