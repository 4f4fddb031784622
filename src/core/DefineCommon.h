#pragma once
#include "platform/world/Component.h"

namespace rg {

// A scene marker without behaviour.
class DefineCommon : public Component {};

}  // namespace rg
