#pragma once
#include <cstdint>

#include "platform/world/Ref.h"

namespace rg {

class FloatingText;

// What one target (an enemy, a boss, the train) has in the air: its newest damage number, while later
// hits may still join it. Kept by the target, so finding it costs nothing however many numbers float.
struct DamageNumberSlot {
    Ref<FloatingText> text;
    uint32_t show = 0;  // the show the number belongs to: a text gone back to the pool has another one
    double openUntil = 0;
    int total = 0;
};

}  // namespace rg
