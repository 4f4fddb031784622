#pragma once
#include "core/ClassInstance.h"
#include "pooling/EffectActivePooling.h"
#include "pooling/GenericNestedPooling.h"

namespace rg {

// Effects by index (MultiFxType: the boosters' hit and explosions); the scene's one instance is the
// class-wide Instance.
class AnyEffectFxPooling : public GenericNestedPooling<ParticleEffect, EffectActivePooling> {
public:
    static AnyEffectFxPooling* Instance() { return ClassInstance<AnyEffectFxPooling>::Get(); }
    void Awake() override { ClassInstance<AnyEffectFxPooling>::Set(this); }
    void OnDestroy() override { ClassInstance<AnyEffectFxPooling>::Clear(this); }

    ParticleEffect* Show(int index, Vec3 pos);
    ParticleEffect* Show(int index, Vec3 pos, Vec3 rot);
    ParticleEffect* ShowAndReturn(int index, Vec3 pos);
};

}  // namespace rg
