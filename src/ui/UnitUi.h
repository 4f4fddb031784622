#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Canvas;
class Image;
class Text;

enum class UnitType { CurrentCoin = 0, CurrentEgg = 1 };

// A wallet counter of the in-game screen: its number, its icon, and a canvas of its own so that it can be
// drawn above a popup that spends from it.
class UnitUi : public Component {
public:
    UnitType unitType = UnitType::CurrentCoin;  // which purse it shows (informative only)
    Ref<Text> displayText;
    Ref<Image> icon;
    Ref<Canvas> myCanvas;

    void UpdateText(int value);
    // A short bounce of the icon.
    void PunchScale();
    // Lifts the counter above the popups (its canvas sorts on its own) or puts it back among them.
    void SetUpperOrDown(bool isUpper);
};

}  // namespace rg
