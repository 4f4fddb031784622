#pragma once
#include <cstdint>

namespace rg {

// The gun's index in the catalogue and the key of its bullet, muzzle-flash and impact templates.
enum class GunType : int32_t {
    None = 0,
    AF1 = 1,
    Cannon = 2,
    Gatlingun = 3,
    Barret = 4,
    MachineGun = 5,
    LazerGun = 6
};

}  // namespace rg
