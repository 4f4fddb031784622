#pragma once
#include "enemies/ChildEnemy.h"

namespace rg {

// Marks the hit box of a melee ground enemy.
class ChildMeleeGround : public ChildEnemy {};

}  // namespace rg
