#pragma once
#include <cstdint>

#include "platform/tween/SmallFunction.h"

namespace rg {

// How a tween with several loops goes round: from the start value again, back and forth, or each loop
// continuing from where the last one ended (a sequence treats Incremental as Restart).
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Rotations: Shortest turns each Euler axis the short way round (350 to 10 turns by 20 degrees);
// Beyond360 interpolates the angles as given, so 0 to 720 makes two full turns.
enum class RotateMode : uint8_t { Shortest, Beyond360 };

using TweenCallback = SmallFunction<void()>;

}  // namespace rg
