#pragma once
#include "platform/world/Component.h"

namespace rg {

// A full-screen object that, while active, swallows every new touch: nothing under it, the joystick
// included, sees the press. A press already held keeps reaching its owner, but no button clicks while the
// barrier is up.
class Barrier : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rg
