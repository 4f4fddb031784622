#pragma once
#include "platform/services/Services.h"
#include "platform/world/Component.h"

namespace rg {

// Hands the outside services' answers to the game once a frame, whatever the time scale.
class ServicePump : public Component {
public:
    void Update() override { Services::Of(world()).Update(); }
};

}  // namespace rg
