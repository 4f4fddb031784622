#pragma once
#include "platform/world/Component.h"

namespace rg {

// A scene marker on the train, without behaviour.
class BaseTrain : public Component {};

}  // namespace rg
