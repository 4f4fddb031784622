#pragma once
#include <cstdint>

namespace rg {

// The seed colours; also the key of each colour's template in the seed pool.
enum class ExpSeedType : int32_t { Blue = 0, Orange = 1, Red = 2 };

}  // namespace rg
