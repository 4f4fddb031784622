#pragma once
#include "platform/world/Component.h"

namespace rg {

// A look applied to every graphic on this object and below it (the greyscale of a locked button).
class UiEffect : public Component {
public:
    enum class Effect { None, Grayscale };
    Effect effect = Effect::None;
    bool grey() const { return effect == Effect::Grayscale; }
};

}  // namespace rg
