#pragma once
#include "platform/world/GameObject.h"
#include "platform/world/Ref.h"

namespace rg {

class AbilityListUI;
class Button;

// The pause popup: opened by the HUD's pause button (and Esc in the window) with the game's time stopped,
// closed by its resume button, after which the 3-2-1 countdown lets time run again.
class Pause : public Component {
public:
    Ref<Button> continueButton;
    Ref<AbilityListUI> abilityList;

    void Show();
    void Continue();
    bool isOpen() const { return gameObject().activeSelf(); }
};

}  // namespace rg
