#pragma once
#include "platform/world/ParticleEffect.h"
#include "pooling/GenericObjectActivePooling.h"

namespace rg {

// One kind of particle effect: place, play, and return after the effect's main duration.
class EffectActivePooling : public GenericObjectActivePooling<ParticleEffect> {
public:
    ParticleEffect* Show(Vec3 point) override;
    ParticleEffect* Show(Vec3 point, Vec3 rot) override;
    ParticleEffect* ShowAndReturn(Vec3 point) override;
};

}  // namespace rg
