/*
 * Updates one wallet counter on request: its number, a bounce of its icon, and whether its canvas
 * sorts apart from its parent's.
 */
#include "ui/UnitUi.h"

#include <string>

#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"

namespace rg {

void UnitUi::UpdateText(int value) {
    if (displayText) displayText->SetText(std::to_string(value));
}

void UnitUi::PunchScale() {
    // Punches x and y by 0.3 over 0.12 s; z stays as it is.
    if (icon) world().tweens().PunchScale(icon->transform(), {0.3f, 0.3f, 0}, 0.12f, 10, 1);
}

void UnitUi::SetUpperOrDown(bool isUpper) {
    if (myCanvas) myCanvas->overrideSorting = isUpper;
}

}  // namespace rg
