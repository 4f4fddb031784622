#pragma once
#include "pooling/NestedBulletPooling.h"

namespace rg {

// The gun's and the gunner's bullets, by kind (the gun's type).
class PlayerBulletActivePooling : public NestedBulletPooling {};

}  // namespace rg
