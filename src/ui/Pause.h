#pragma once
#include "platform/world/GameObject.h"
#include "platform/world/Ref.h"

namespace rg {

class AbilityListUI;
class Button;

// The pause popup: opened by the HUD's pause button (and Esc in the window) with the game's time stopped.
// Its resume button runs the 3-2-1 countdown before time runs again; its exit button asks for
// confirmation and, confirmed, leaves the level for the home screen.
class Pause : public Component {
public:
    Ref<Button> continueButton;
    Ref<Button> exitLevelButton;
    Ref<AbilityListUI> abilityList;
    int exits = 0;  // levels left through the exit button

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The HUD's pause button: time stops and the popup shows, unless the train has already fallen.
    void Open();
    void Show();
    void Continue();
    // Closes the popup and lets time run at once, without the countdown: the train fell in the frame of
    // the pause, and its destruction must play through.
    void Dismiss();
    bool isOpen() const { return gameObject().activeSelf(); }

private:
    void OnExitLevelButton();
    void ExitLevel();
};

}  // namespace rg
