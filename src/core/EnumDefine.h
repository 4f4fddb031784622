#pragma once
#include "platform/world/Component.h"

namespace rg {

// A scene marker without behaviour.
class EnumDefine : public Component {};

}  // namespace rg
