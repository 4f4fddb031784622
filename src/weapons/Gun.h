#pragma once
#include "weapons/BaseGun.h"

namespace rg {

// The concrete gun; it adds nothing to the base.
class Gun : public BaseGun {};

}  // namespace rg
