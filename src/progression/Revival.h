#pragma once
#include "platform/world/GameObject.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;

// The revival offer (its countdown comes with the results screens).
class Revival : public Component {
public:
    int shown = 0;
    Ref<Button> reviveButton;
    Ref<Button> noThanksButton;

    void Show() {
        ++shown;
        gameObject().SetActive(true);
    }
    // Revive: a rewarded video, then the revival. No thanks: the loss screen.
    void OnReviveButton();
    void OnNoThanksButton();
};

}  // namespace rg
