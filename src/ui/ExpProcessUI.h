#pragma once
#include "platform/world/Component.h"

namespace rg {

// The HUD's experience bar and its level label.
class ExpProcessUI : public Component {
public:
    int expToPassLevel = 0;
    float fillAmount = 0;
    int level = 1;

    void ResetFill(int currentLevel, int expToPass);
    void UpdateFill(float currentExp);
    void SetLevelText(int currentLevel) { level = currentLevel; }
};

}  // namespace rg
