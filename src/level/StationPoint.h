#pragma once
#include "platform/math/Vec.h"
#include "platform/world/Component.h"

namespace rg {

// The three reference positions of the station's moves.
class StationPoint : public Component {
public:
    Vec3 startPoint;         // where an arriving gate is placed
    Vec3 beforeBarierPoint;  // where the gate stands when the train has stopped before it
    Vec3 endPoint;           // where a leaving station slides to

    // Spreads the points over screens wider than 16:9 so they stay off-screen or at its edge.
    void Start() override;
};

}  // namespace rg
