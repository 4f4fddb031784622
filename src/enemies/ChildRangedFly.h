#pragma once
#include "enemies/ChildEnemy.h"

namespace rg {

// Marks the hit box of a flying enemy.
class ChildRangedFly : public ChildEnemy {};

}  // namespace rg
