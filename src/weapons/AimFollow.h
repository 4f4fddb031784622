#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

// Turns its object about its own origin so that its right axis points at `target`: how an ally's arms
// and gun follow the aim target the ally moves. Facing left (a mirrored parent) is taken into account.
class AimFollow : public Component {
public:
    Ref<GameObject> target;
    void LateUpdate() override;
};

}  // namespace rg
