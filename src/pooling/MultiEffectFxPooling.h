#pragma once
#include "pooling/EffectActivePooling.h"
#include "pooling/GenericNestedPooling.h"

namespace rg {

// Effects by index (death effects by enemy kind, muzzle flashes and impacts by gun, ...).
class MultiEffectFxPooling : public GenericNestedPooling<ParticleEffect, EffectActivePooling> {
public:
    ParticleEffect* Show(int index, Vec3 pos);
    ParticleEffect* Show(int index, Vec3 pos, Vec3 rot);
    ParticleEffect* ShowAndReturn(int index, Vec3 pos);
};

}  // namespace rg
