#include "pooling/FloatingText.h"

#include "platform/tween/TweenEngine.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

float FloatingText::scale() const {
    return transform().localScale().x;
}

void FloatingText::OnDisable() {
    world().tweens().Kill(this);
}

}  // namespace rg
