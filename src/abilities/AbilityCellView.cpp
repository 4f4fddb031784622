/*
 * Stores a reel cell's ability and shows its sprite at native size.
 */
#include "abilities/AbilityCellView.h"

#include "platform/ui/Image.h"

namespace rg {

void AbilityCellView::SetData(const Ability& data) {
    ability = data;
    if (!avt) return;
    avt->SetSprite(ability.sprite);
    avt->SetNativeSize();
}

}  // namespace rg
