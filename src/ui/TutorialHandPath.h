#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Animator;
class RectTransform;

// What the tutorial hand's "Move" animation does: carries the hand from where the state began along a
// looping path of offsets (canvas units).
class TutorialHandPath : public Component {
public:
    Ref<Animator> animator;
    Ref<RectTransform> hand;
    std::vector<Vec2> path;  // offsets from the start, in order; the path loops back to the first

    void LateUpdate() override;

private:
    bool moving_ = false;
    Vec2 start_;
};

}  // namespace rg
