#pragma once
#include <string>

#include "core/Singleton.h"
#include "platform/world/Ref.h"

namespace rg {

class InGamePopup;
class SelectAbilityPopup;
class AbilityGiftEndCheckpoint;
class CountdownPause;
class WinPopup;
class Revival;
class Home;
class FloatingJoystick;
class Pause;
class Text;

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

    void ShowSelectStartAbilityPopup(bool isStartSelect, int levelTrainIncreased);
    void ShowRevivePopup();
    void ChangeHomeToInGame();
    void ChangeInGameToHome();
    void ShowBarrier();
    void DisableBarrier();
    bool barrierShown() const;
    void SetStateLoadingBanner(bool state);
    void SetLevelText();
};

}  // namespace rg
