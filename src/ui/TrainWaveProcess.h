#pragma once
#include <vector>

#include "platform/world/Component.h"

namespace rg {

// The HUD strip with a segment per wave and a separator per checkpoint, and the arrow at the current one.
class TrainWaveProcess : public Component {
public:
    struct Segment {
        bool isCheckpoint = false;
        bool hasBoss = false;
        enum class State { NotPassed, Playing, Passed } state = State::NotPassed;
    };
    std::vector<Segment> waveUIs;
    int currentPoint = 0;

    void SetUp();
    void NextPoint();
};

}  // namespace rg
