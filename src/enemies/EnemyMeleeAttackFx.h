#pragma once
#include <cstdint>

namespace rg {

// Keys of the hit effects a melee attack shows.
enum class EnemyMeleeAttackFx : int32_t { SpiderCreep1 = 0 };

}  // namespace rg
