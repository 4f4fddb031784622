#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Image;
class Text;

// The HUD's experience bar and its level label.
class ExpProcessUI : public Component {
public:
    int expToPassLevel = 0;
    float fillAmount = 0;
    int level = 1;

    // The bar's fill and the "Lv." label (set by the scene).
    Ref<Image> expFillImg;
    Ref<Text> levelText;

    void ResetFill(int currentLevel, int expToPass);
    void UpdateFill(float currentExp);
    void SetLevelText(int currentLevel);

private:
    void SetFill(float amount);
};

}  // namespace rg
