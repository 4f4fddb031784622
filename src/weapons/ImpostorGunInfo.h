#pragma once
#include "weapons/ImpostorGunType.h"

namespace rg {

// An ally's gun: what each shot does and how often one comes.
struct ImpostorGunInfo {
    ImpostorGunType gunType = ImpostorGunType::AK1;
    int damage = 0;
    float shootDuration = 0;      // seconds between shots
    float critPercent = 0;        // chance in percent (10 = 10 %)
    float damageCritPercent = 0;  // extra damage of a critical hit as a fraction (0.5 = +50 %)
};

}  // namespace rg
