/*
 * Switches the shared screens and popups on and off for the other subsystems, which reach them
 * through the singleton. Each view is checked before use, so a scene that leaves one unset skips
 * that step. The one lengthy operation is the store review, which runs as a routine in two awaited
 * stages.
 */
#include "ui/UiManager.h"

#include "abilities/SelectAbilityPopup.h"
#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/ReviewManager.h"
#include "platform/ui/Text.h"
#include "progression/Revival.h"
#include "services/ISAdsManager.h"
#include "ui/InGamePopup.h"
#include "ui/LoadingUi.h"
#include "ui/Popup.h"
#include "ui/PopupMessages.h"

namespace rg {

void UiManager::ShowFirstLoading() {
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->LoadOpenAds();
    if (loadingUi) loadingUi->ShowLoadingFirstTime();
}

void UiManager::ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased) {
    // The game is paused before the popup shows; this method does not resume it.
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
    // Asked for only on the way into the level; ChangeInGameToHome leaves the banner as it is.
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->VisibleBanner();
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
    // Reads the barrier's own flag, so it can be true while a parent is hidden.
    return barrier && barrier->activeSelf();
}

void UiManager::SetStateLoadingBanner(bool state) {
    if (loadingPanel) loadingPanel->SetActive(state);
}

void UiManager::SetLevelText() {
    LevelManager* level = LevelManager::Instance();
    // Shows level 0 when there is no LevelManager. The text is stored even without a label to
    // display it.
    levelText = "关卡 " + std::to_string(level ? level->currentLevel : 0);
    if (levelLabel) levelLabel->SetText(levelText);
}

void UiManager::ShowConfirmExitLevel(std::function<void()> exitLevelAction,
                                     std::function<void()> cancelExitLevelAction) {
    // Without the popup neither callback runs, so the player stays in the level.
    if (!confirmPopup) return;
    // The popup takes the cancel action before the exit action, the reverse of this method's
    // parameters. Swapping them would make "取消" leave the level.
    confirmPopup->ShowConfirmWithAction("退出本关", PopupMessages::ExitGameContent, "取消", "退出本关",
                                        std::move(cancelExitLevelAction), std::move(exitLevelAction));
}

void UiManager::ShowRate() {
    ButtonSound();
    StartRoutine(RequestReview());
}

// Nothing follows from the answer: the game never learns whether the player rated.
Routine UiManager::RequestReview() {
    // Held in a member so that the service outlives the waits below; the next request replaces it.
    _reviewManager = std::make_shared<ReviewManager>(world());
    std::shared_ptr<ReviewOperation> request = _reviewManager->RequestReviewFlow();
    co_await Load(request);
    // A failed request is logged and ends here, because there is no review info to launch with.
    if (request->error != ReviewErrorCode::NoError) {
        Log::Error(ReviewErrorName(request->error));
        co_return;
    }
    _playReviewInfo = request->info;
    std::shared_ptr<ReviewOperation> launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
    co_await Load(launch);
    // The info serves a single launch, so it is dropped whether or not the launch succeeded.
    _playReviewInfo.reset();
    if (launch->error != ReviewErrorCode::NoError) Log::Error(ReviewErrorName(launch->error));
}

}  // namespace rg
