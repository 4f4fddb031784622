#pragma once
#include <string>

#include "platform/math/Vec.h"

namespace rg {

// The train hull's authored values (data/weapons.json, "train").
struct TrainHullDef {
    std::string dieAnim;        // destroyed
    std::string hitNormalAnim;  // hit by a boss at half health or more
    std::string hitHalfAnim;    // hit by a boss below half health
    Vec3 healTopPos;            // the two places of the hit-point bar
    Vec3 healBotPos;
};

}  // namespace rg
