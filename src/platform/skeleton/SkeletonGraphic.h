#pragma once
#include <string>

#include "platform/skeleton/SkeletonAnimation.h"

namespace rg {

// The screen-space form of a skeleton, drawn inside the UI (reward popups, the gun change button):
// the same data and state as SkeletonAnimation, placed by its rect instead of the world camera.
class SkeletonGraphic : public SkeletonAnimation {
public:
    SkeletonGraphic() { screenSpace_ = true; }
    explicit SkeletonGraphic(std::string skeletonDataName) : SkeletonAnimation(std::move(skeletonDataName)) {
        screenSpace_ = true;
    }
};

}  // namespace rg
