/*
 * Maps a level's checkpoints to x positions on a rail and moves the train marker between them.
 * Setup must run first: it fills allCheckpoints, which MoveToNextCheckpoint uses for its target
 * and DisRemainPercent for the ends of a stretch. trainX holds the marker's position, so progress
 * can be worked out even without the views.
 */
#include "ui/TrainProcessUi.h"

#include <algorithm>

#include "core/TweenID.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/World.h"

namespace rg {

RectTransform* TrainProcessUi::Marker(size_t index) {
    // Markers are made up to the index asked for and kept for later levels. The rail is their
    // parent and must be set; Setup calls this only when it is.
    while (markerViews.size() <= index) {
        GameObject* o = world().CreateObject("CheckpointMarker", &rail->transform());
        Image* img = o->AddComponent<Image>();
        img->SetSprite("hud_checkpoint");
        img->raycastTarget = false;
        RectTransform* r = RectTransform::Of(*o);
        r->SetSizeDelta({26, 26});
        markerViews.emplace_back(r);
    }
    return markerViews[index].get();
}

void TrainProcessUi::Setup(int checkpointCount) {
    allCheckpoints.clear();
    // Three checkpoints on a rail of 600 from -300 stand at -300, -100 and 100, and the end pushed
    // below is 300. With a count of 0 the loop does not run, so nothing is divided by zero and
    // only the end remains.
    for (int i = 0; i < checkpointCount; ++i)
        allCheckpoints.push_back(lengthRails / static_cast<float>(checkpointCount) * static_cast<float>(i) +
                                 startPos);
    allCheckpoints.push_back(startPos + lengthRails);  // the rail's end
    // A move still running from the last level would pull the train away from the start set below.
    world().tweens().Kill(TweenId(TweenID::TrainUIMoveToNextCheckpoint));
    if (rail) {
        // The last level may have had more checkpoints, so all markers are hidden before the
        // needed ones are shown.
        for (size_t i = 0; i < markerViews.size(); ++i)
            if (markerViews[i]) markerViews[i]->gameObject().SetActive(false);
        for (int i = 0; i < checkpointCount; ++i) {
            RectTransform* m = Marker(static_cast<size_t>(i));
            m->gameObject().SetActive(true);
            m->SetAnchoredPosition({allCheckpoints[static_cast<size_t>(i)], 0});
        }
        if (lastCheckPoint) lastCheckPoint->SetAnchoredPosition({startPos + lengthRails, 0});
        if (train) train->transform().SetAsLastSibling();  // drawn above the markers
    }
    SetTrainX(startPos);
}

void TrainProcessUi::SetTrainX(float x) {
    trainX = x;
    if (train) train->SetAnchoredPosition({x, train->anchoredPosition().y});
}

void TrainProcessUi::MoveToNextCheckpoint(int nextCheckpointIndex, float moveDur) {
    // The last valid index is the rail's end.
    if (nextCheckpointIndex < 0 || nextCheckpointIndex >= static_cast<int>(allCheckpoints.size())) return;
    world()
        .tweens()
        .To([this] { return trainX; }, [this](float v) { SetTrainX(v); },
            allCheckpoints[static_cast<size_t>(nextCheckpointIndex)], moveDur)
        .SetEase(Ease::Linear)
        .SetId(TweenId(TweenID::TrainUIMoveToNextCheckpoint))
        .SetLink(life());
}

float TrainProcessUi::DisRemainPercent(int nextCheckpointIndex) const {
    // Index 0 has no marker before it to measure from.
    if (nextCheckpointIndex < 1 || nextCheckpointIndex >= static_cast<int>(allCheckpoints.size())) return 0;
    float to = allCheckpoints[static_cast<size_t>(nextCheckpointIndex)];
    float from = allCheckpoints[static_cast<size_t>(nextCheckpointIndex - 1)];
    if (to == from) return 0;
    // From -100 to 100 with the train at 50, (100 - 50) / 200 leaves 0.25 of the way.
    return (to - trainX) / (to - from);
}

}  // namespace rg
