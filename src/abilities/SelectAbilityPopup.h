#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class Text;

// The ability offer with its three reels (the reels and the draw come with the abilities).
class SelectAbilityPopup : public Component {
public:
    bool isShowed = false;
    bool isStartSelect = false;
    int levelTrainIncreased = 0;
    int shownCount = 0;  // offers opened so far

    // Views (set by the scene): the title, the remaining-choices line and the three reels' cards.
    Ref<Text> titleText;
    Ref<Text> abilityRemainingText;
    Ref<Button> cards[3];

    void Show(bool isStartSelect, int levelTrainIncreased);
    void Show(bool isStartSelect, int levelTrainIncreased, float delayScrollTime);
    void Close();
    void CloseOnly();
};

}  // namespace rg
