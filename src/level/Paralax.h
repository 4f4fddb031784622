#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class ParallaxManager;

// One scenery layer: scrolls left at its share of the shared speed and wraps by its own length.
class Paralax : public Component {
public:
    float parallaxEffect = 1;  // the layer's speed factor (scene)
    float length = 20;         // the horizontal size of the layer's sprite
    Ref<ParallaxManager> parallaxMg;

    void Start() override;
    void Update() override;
};

}  // namespace rg
