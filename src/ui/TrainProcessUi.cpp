#include "ui/TrainProcessUi.h"

#include <algorithm>

#include "core/TweenID.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

void TrainProcessUi::Setup(int checkpointCount) {
    allCheckpoints.clear();
    for (int i = 0; i < checkpointCount; ++i)
        allCheckpoints.push_back(lengthRails / static_cast<float>(checkpointCount) * static_cast<float>(i) +
                                 startPos);
    allCheckpoints.push_back(startPos + lengthRails);  // the rail's end
    world().tweens().Kill(TweenId(TweenID::TrainUIMoveToNextCheckpoint));
    trainX = startPos;
}

void TrainProcessUi::MoveToNextCheckpoint(int nextCheckpointIndex, float moveDur) {
    if (nextCheckpointIndex < 0 || nextCheckpointIndex >= static_cast<int>(allCheckpoints.size())) return;
    world()
        .tweens()
        .To([this] { return trainX; }, [this](float v) { trainX = v; },
            allCheckpoints[static_cast<size_t>(nextCheckpointIndex)], moveDur)
        .SetEase(Ease::Linear)
        .SetId(TweenId(TweenID::TrainUIMoveToNextCheckpoint))
        .SetLink(life());
}

float TrainProcessUi::DisRemainPercent(int nextCheckpointIndex) const {
    if (nextCheckpointIndex < 1 || nextCheckpointIndex >= static_cast<int>(allCheckpoints.size())) return 0;
    float to = allCheckpoints[static_cast<size_t>(nextCheckpointIndex)];
    float from = allCheckpoints[static_cast<size_t>(nextCheckpointIndex - 1)];
    if (to == from) return 0;
    return (to - trainX) / (to - from);
}

}  // namespace rg
