#pragma once
#include <cstdint>

namespace rg {

// Keys of the any-effect pool: the boosters' hit and explosions.
enum class MultiFxType : int32_t { HitBooster = 0, TntExplosion = 1, MedkidExplosion = 2 };

}  // namespace rg
