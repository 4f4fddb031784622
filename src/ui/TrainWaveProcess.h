#pragma once
#include <vector>

#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Animator;
class Image;
class RectTransform;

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

    // The views (set by the scene): the strip's frame, where segments go, the arrow, and the pooled
    // segment images. Segments sit 40 units apart from the frame's left end.
    Ref<RectTransform> rect;
    Ref<RectTransform> parent;
    Ref<Animator> arrow;  // states "Idle" and "Move"; its object is moved along the strip
    std::vector<Ref<Image>> segmentViews;
    std::vector<Ref<Image>> iconViews;
    float originSize = 40;
    float waveHeight = 22;
    float checkpointHeight = 34;
    float arrowMoveDur = 0.5f;

    void SetUp();
    void NextPoint();

    static const char* SpriteOf(Segment::State state);
    // The x of segment i from the frame's left end.
    static float SegmentX(int index) { return 20.0f + 40.0f * static_cast<float>(index); }

private:
    void ShowSegment(size_t index);
    void PlaceArrow(bool animate);
};

}  // namespace rg
