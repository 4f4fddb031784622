#include "ui/ExpProcessUI.h"

#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

void ExpProcessUI::ResetFill(int currentLevel, int expToPass) {
    world().tweens().Kill(TweenId("UpdateExpFillImg"));
    expToPassLevel = expToPass;
    fillAmount = 0;
    SetLevelText(currentLevel);
}

void ExpProcessUI::UpdateFill(float currentExp) {
    float target = expToPassLevel > 0 ? currentExp / static_cast<float>(expToPassLevel) : 1.0f;
    world()
        .tweens()
        .To([this] { return fillAmount; }, [this](float v) { fillAmount = v; }, target, 0.1f)
        .SetEase(Ease::Linear)
        .SetId(TweenId("UpdateExpFillImg"))
        .SetLink(life());
}

}  // namespace rg
