#pragma once
#include "abilities/AbilityData.h"
#include "platform/ui/ScrollCellView.h"
#include "platform/world/Ref.h"

namespace rg {

class Image;

// One cell of an ability reel: the ability's icon.
class AbilityCellView : public ScrollCellView {
public:
    Ref<Image> avt;
    Ability ability;

    void SetData(const Ability& data);
    void RefreshCellView() override { SetData(ability); }
};

}  // namespace rg
