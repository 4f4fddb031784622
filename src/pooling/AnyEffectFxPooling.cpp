/*
 * Each call looks up the sub-pool for the index and passes position and rotation through
 * unchanged; an index without a pool yields null instead of an effect.
 */
#include "pooling/AnyEffectFxPooling.h"

namespace rg {

ParticleEffect* AnyEffectFxPooling::Show(int index, Vec3 pos) {
    EffectActivePooling* pool = Sub(index);
    return pool ? pool->Show(pos) : nullptr;
}

ParticleEffect* AnyEffectFxPooling::Show(int index, Vec3 pos, Vec3 rot) {
    EffectActivePooling* pool = Sub(index);
    return pool ? pool->Show(pos, rot) : nullptr;
}

ParticleEffect* AnyEffectFxPooling::ShowAndReturn(int index, Vec3 pos) {
    EffectActivePooling* pool = Sub(index);
    return pool ? pool->ShowAndReturn(pos) : nullptr;
}

}  // namespace rg
