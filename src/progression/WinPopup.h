#pragma once
#include "platform/world/Component.h"

namespace rg {

// The results popup (its rewards come with the results screens).
class WinPopup : public Component {
public:
    bool isWin = false;
    int shown = 0;
    void Show(bool win) {
        isWin = win;
        ++shown;
        gameObject().SetActive(true);
    }
};

}  // namespace rg
