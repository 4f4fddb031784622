#pragma once
#include "core/ClassInstance.h"
#include "pooling/MultiEffectFxPooling.h"

namespace rg {

// Effects by index (MultiFxType: the boosters' hit and explosions); the scene's one instance is the
// class-wide Instance.
class AnyEffectFxPooling : public MultiEffectFxPooling {
public:
    static AnyEffectFxPooling* Instance() { return ClassInstance<AnyEffectFxPooling>::Get(); }
    void Awake() override { ClassInstance<AnyEffectFxPooling>::Set(this); }
    void OnDestroy() override { ClassInstance<AnyEffectFxPooling>::Clear(this); }
};

}  // namespace rg
