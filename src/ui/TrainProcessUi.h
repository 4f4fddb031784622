#pragma once
#include <vector>

#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class RectTransform;

// The HUD rail with one marker per checkpoint and the train marker travelling along it. Positions are in
// the rail's own units (x only).
class TrainProcessUi : public Component {
public:
    float startPos = -300;
    float lengthRails = 600;
    std::vector<float> allCheckpoints;  // marker x, the rail's end last
    float trainX = -300;

    // The views (set by the scene): the rail the markers stand on, the authored end marker, the train
    // marker, and the pooled checkpoint markers, made on demand from `markerSprite`.
    Ref<RectTransform> rail;
    Ref<RectTransform> lastCheckPoint;
    Ref<RectTransform> train;
    std::vector<Ref<RectTransform>> markerViews;

    void Setup(int checkpointCount);
    void MoveToNextCheckpoint(int nextCheckpointIndex, float moveDur);
    // The share of the way from marker k - 1 to marker k still ahead of the train marker.
    float DisRemainPercent(int nextCheckpointIndex) const;

private:
    void SetTrainX(float x);
    RectTransform* Marker(size_t index);
};

}  // namespace rg
