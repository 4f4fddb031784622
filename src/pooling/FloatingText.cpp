/*
 * Reports a text's current look from its own transform and colour or, while flyingWith is set,
 * from the pool that moves it.
 */
#include "pooling/FloatingText.h"

#include "platform/tween/TweenEngine.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "pooling/DamageTextActivePooling.h"

namespace rg {

float FloatingText::scale() const {
    return transform().localScale().x;
}

void FloatingText::SetScale(float s) {
    transform().SetLocalScale({s, s, s});
}

FloatingText::Look FloatingText::look() const {
    if (flyingWith) return flyingWith->LookOf(*this);
    return {transform().position(), scale(), color};
}

// Stops whatever moves the text, so neither tween nor flight carries into its next show.
void FloatingText::OnDisable() {
    motion.Kill();
    if (flyingWith) flyingWith->Land(*this);
}

}  // namespace rg
