#pragma once
#include "abilities/AbilityData.h"
#include "abilities/AbilityUiBasic.h"
#include "pooling/GenericObjectActivePooling.h"

namespace rg {

// The pause screen's list of the abilities taken in this level, in catalogue order.
class AbilityListUI : public GenericObjectActivePooling<AbilityUiBasic> {
public:
    const AbilityBorderData* abilityBorder = nullptr;

    using GenericObjectActivePooling<AbilityUiBasic>::Show;  // beside the pool's own, not in their place
    void Show();
    void OnDisable() override;
    // The list's scale for `count` icons: 1 up to 10, then 1 - 1 / (count / 5 + 1).
    static float ScaleFor(int count);
};

}  // namespace rg
