/*
 * Routes each effect request to the sub-pool of its index, made on first use; an index outside
 * miniTemplates or with an empty entry shows nothing and returns null.
 */
#include "pooling/MultiEffectFxPooling.h"

namespace rg {

ParticleEffect* MultiEffectFxPooling::Show(int index, Vec3 pos) {
    EffectActivePooling* pool = Sub(index);
    return pool ? pool->Show(pos) : nullptr;
}

ParticleEffect* MultiEffectFxPooling::Show(int index, Vec3 pos, Vec3 rot) {
    EffectActivePooling* pool = Sub(index);
    return pool ? pool->Show(pos, rot) : nullptr;
}

ParticleEffect* MultiEffectFxPooling::ShowAndReturn(int index, Vec3 pos) {
    EffectActivePooling* pool = Sub(index);
    return pool ? pool->ShowAndReturn(pos) : nullptr;
}

}  // namespace rg
