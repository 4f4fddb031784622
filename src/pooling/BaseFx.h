#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class ParticleEffect;

// An effect object with behaviour of its own (the death bomb); `fx` is its particle effect.
class BaseFx : public Component {
public:
    Ref<ParticleEffect> fx;
};

}  // namespace rg
