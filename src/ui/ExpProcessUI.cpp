/*
 * Draws progress towards the next level: ResetFill sets the threshold and empties the bar, and
 * UpdateFill then eases the fill towards each new amount.
 */
#include "ui/ExpProcessUI.h"

#include <string>

#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"

namespace rg {

void ExpProcessUI::ResetFill(int currentLevel, int expToPass) {
    // A fill tween still running would write over the 0 set below.
    world().tweens().Kill(TweenId("UpdateExpFillImg"));
    expToPassLevel = expToPass;
    SetFill(0);
    SetLevelText(currentLevel);
}

void ExpProcessUI::SetLevelText(int currentLevel) {
    level = currentLevel;
    if (levelText) levelText->SetText("Lv." + std::to_string(currentLevel));
}

void ExpProcessUI::SetFill(float amount) {
    fillAmount = amount;
    if (expFillImg) expFillImg->SetFillAmount(amount);
}

void ExpProcessUI::UpdateFill(float currentExp) {
    // With 30 of 120 the target is 0.25; a threshold of 0 gives a full bar instead of a division
    // by zero.
    float target = expToPassLevel > 0 ? currentExp / static_cast<float>(expToPassLevel) : 1.0f;
    world()
        .tweens()
        .To([this] { return fillAmount; }, [this](float v) { SetFill(v); }, target, 0.1f)
        .SetEase(Ease::Linear)
        .SetId(TweenId("UpdateExpFillImg"))
        .SetLink(life());
}

}  // namespace rg
