#pragma once
#include "pooling/BaseFx.h"
#include "pooling/GenericObjectActivePooling.h"

namespace rg {

// One kind of ability effect: place, play its particle effect, return after its duration.
class AbilityActivePooling : public GenericObjectActivePooling<BaseFx> {
public:
    BaseFx* Show(Vec3 point) override;
    BaseFx* Show(Vec3 point, Vec3 rot) override;
    BaseFx* ShowAndReturn(Vec3 point) override;
    void ReturnToPool(BaseFx* baseFx) override;
};

}  // namespace rg
