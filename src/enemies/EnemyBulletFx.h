#pragma once
#include <cstdint>

namespace rg {

// Keys of the enemy bullet templates and of their muzzle and impact effects.
enum class EnemyBulletFx : int32_t { BatCreep = 0, SpiderCreep2 = 1 };

}  // namespace rg
