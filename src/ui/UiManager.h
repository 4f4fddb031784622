#pragma once
#include <string>

#include <functional>
#include <memory>

#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/world/Ref.h"

namespace rg {

class InGamePopup;
class SelectAbilityPopup;
class AbilityGiftEndCheckpoint;
class CountdownPause;
class WinPopup;
class Revival;
class Home;
class LoadingUi;
class FloatingJoystick;
class Pause;
class Text;
class Popup;
struct ReviewInfo;
class ReviewManager;
class TrainGunProcess;

// Holds every screen and popup and the operations several subsystems share.
class UiManager : public Singleton<UiManager> {
public:
    Ref<GameObject> homePage;
    Ref<InGamePopup> inGamePopup;
    Ref<SelectAbilityPopup> selectAbilityPopup;
    Ref<AbilityGiftEndCheckpoint> abilityGiftEndCheckpoint;
    Ref<CountdownPause> countdownPause;
    Ref<WinPopup> winPopup;
    Ref<Revival> revivalPopup;
    Ref<GameObject> barrier;
    Ref<GameObject> loadingPanel;
    Ref<FloatingJoystick> joystick;  // the aiming stick on the in-game screen
    std::string levelText;
    Ref<Pause> pausePopup;
    Ref<Text> levelLabel;  // shows levelText
    Ref<Popup> confirmPopup;
    Ref<GameObject> settingPopup;
    // Markers at the screen's edges, for the anchors that place scene objects against them.
    Ref<GameObject> rightBound, leftBound, topBound, botBound;
    // The review service while a request runs.
    std::shared_ptr<ReviewManager> _reviewManager;
    std::shared_ptr<ReviewInfo> _playReviewInfo;
    Ref<TrainGunProcess> trainGunProcess;
    Ref<LoadingUi> loadingUi;

    // What the screens do as the app starts: the app-open ad is asked to load and the first loading
    // screen opens. The app's front end calls it
    // once the scene is up (a scene built for a test starts its levels by hand instead).
    void ShowFirstLoading();
    void ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased);
    void ShowRevivePopup();
    void ChangeHomeToInGame();
    void ChangeInGameToHome();
    void ShowBarrier();
    void DisableBarrier();
    bool barrierShown() const;
    void SetStateLoadingBanner(bool state);
    void SetLevelText();
    // The exit confirmation: the highlighted button ("取消") stays in the level, the other one leaves it.
    void ShowConfirmExitLevel(std::function<void()> exitLevelAction,
                              std::function<void()> cancelExitLevelAction);
    void ShowRate();

private:
    Routine RequestReview();
};

}  // namespace rg
