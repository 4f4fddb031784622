#pragma once
#include <functional>

#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

// What the scene authors for the boss's egg.
struct EggDef {
    float speedMove = 1;         // seconds of the flight to the train
    float delayMoveToUi = 0.5f;  // the pause before that flight
};

// The egg a boss may drop; collected at the wave's end.
class Egg : public Component {
public:
    const EggDef* def = nullptr;
    Ref<GameObject> flareFx;  // the flare shown while it waits before flying to the train

    // The collection flight: to the world origin, a flare, then to the train, then `completeAction`.
    void MoveToFrameUi(std::function<void()> completeAction);
};

}  // namespace rg
