#pragma once
#include <cstdint>

namespace rg {

// The enemy kinds; the value is also the key of the kind's death effect.
enum class EnemyName : int32_t { SpiderCreep1 = 1, SpiderCreep2 = 2, BatCreep = 3 };

}  // namespace rg
