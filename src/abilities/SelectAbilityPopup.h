#pragma once
#include "platform/world/Component.h"

namespace rg {

// The ability offer with its three reels (the reels and the draw come with the abilities).
class SelectAbilityPopup : public Component {
public:
    bool isShowed = false;
    bool isStartSelect = false;
    int levelTrainIncreased = 0;
    int shownCount = 0;  // offers opened so far

    void Show(bool isStartSelect, int levelTrainIncreased);
    void Show(bool isStartSelect, int levelTrainIncreased, float delayScrollTime);
    void Close();
    void CloseOnly();
};

}  // namespace rg
