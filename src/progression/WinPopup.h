#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class Text;

// The results popup (its rewards come with the results screens).
class WinPopup : public Component {
public:
    bool isWin = false;
    int shown = 0;
    int lostCoin = 0;  // the coins collected in the level, as shown

    // Views (set by the scene).
    Ref<Text> titleText;
    Ref<Text> lostCoinText;
    Ref<Button> continueButton;

    void Show(bool win);
    // The continue button: the next level starts as the loading screen would start it.
    void OnContinue();
};

}  // namespace rg
