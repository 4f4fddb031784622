#pragma once
#include "platform/world/Component.h"

namespace rg {

// Clips everything below its object to its rectangle (the ability reels' viewports).
class RectMask : public Component {};

}  // namespace rg
