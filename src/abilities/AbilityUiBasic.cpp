/*
 * Puts the icon and frame sprites on one list entry, resizing the icon to its sprite but leaving
 * the frame's size alone.
 */
#include "abilities/AbilityUiBasic.h"

#include "platform/ui/Image.h"

namespace rg {

void AbilityUiBasic::SetIcon(const std::string& avt, const std::string& borderIcon) {
    if (border) border->SetSprite(borderIcon);
    if (icon) {
        icon->SetSprite(avt);
        icon->SetNativeSize();
    }
}

}  // namespace rg
