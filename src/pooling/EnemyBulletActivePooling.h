#pragma once
#include "pooling/NestedBulletPooling.h"

namespace rg {

// The enemies' bullets, by kind (EnemyBulletFx).
class EnemyBulletActivePooling : public NestedBulletPooling {};

}  // namespace rg
