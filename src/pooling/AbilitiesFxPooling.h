/*
 * Forwards each show to the sub-pool at the given index; null comes back when that pool is missing
 * or has no effect to give.
 */
#pragma once
#include "abilities/AbilityType.h"
#include "pooling/AbilityActivePooling.h"
#include "pooling/GenericNestedPooling.h"

namespace rg {

// Ability effects by index (AbilityFxType).
class AbilitiesFxPooling : public GenericNestedPooling<BaseFx, AbilityActivePooling> {
public:
    BaseFx* Show(int index, Vec3 pos) {
        AbilityActivePooling* pool = Sub(index);
        return pool ? pool->Show(pos) : nullptr;
    }
    BaseFx* Show(int index, Vec3 pos, Vec3 rot) {
        AbilityActivePooling* pool = Sub(index);
        return pool ? pool->Show(pos, rot) : nullptr;
    }
    // The enumerator's value is the index, so renumbering the enum picks other pools.
    BaseFx* Show(AbilityFxType abilityFxType, Vec3 pos) { return Show(static_cast<int>(abilityFxType), pos); }
};

}  // namespace rg
