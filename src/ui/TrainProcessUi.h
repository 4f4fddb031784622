#pragma once
#include <vector>

#include "platform/world/Component.h"

namespace rg {

// The HUD rail with one marker per checkpoint and the train marker travelling along it. Positions are in
// the rail's own units (x only).
class TrainProcessUi : public Component {
public:
    float startPos = -300;
    float lengthRails = 600;
    std::vector<float> allCheckpoints;  // marker x, the rail's end last
    float trainX = -300;

    void Setup(int checkpointCount);
    void MoveToNextCheckpoint(int nextCheckpointIndex, float moveDur);
    // The share of the way from marker k - 1 to marker k still ahead of the train marker.
    float DisRemainPercent(int nextCheckpointIndex) const;
};

}  // namespace rg
