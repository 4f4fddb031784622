#pragma once
#include "enemies/ExpSeed.h"
#include "pooling/GenericObjectActivePooling.h"

namespace rg {

// The seeds of one colour.
class ExpMiniActivePooling : public GenericObjectActivePooling<ExpSeed> {
public:
    // Placed, turned by a random whole angle, and falling.
    ExpSeed* Show(Vec3 pos) override;
    // Placed and turned the same way, without the fall.
    ExpSeed* ShowAndReturn(Vec3 pos) override;
};

}  // namespace rg
