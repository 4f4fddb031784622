/*
 * Places the hand on the path from the "Move" state's normalized time, so one loop of the state is
 * one loop of the path.
 */
#include "ui/TutorialHandPath.h"

#include <cmath>

#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"

namespace rg {

void TutorialHandPath::LateUpdate() {
    if (!animator || !hand || path.empty()) return;
    const bool moving = animator->currentState() == "Move";
    // Taken only on the frame "Move" begins. Subtracting the first offset makes path[0] fall on
    // the hand's present place, so it does not jump.
    if (moving && !moving_) start_ = hand->anchoredPosition() - path.front();
    moving_ = moving;
    if (!moving) return;
    const float t = animator->normalizedTime();
    // With 4 points and t = 2.3, along is 1.2: the hand is 20% of the way from path[1] to path[2].
    // After the last point it heads back to path[0].
    const float along = (t - std::floor(t)) * static_cast<float>(path.size());
    const size_t i = static_cast<size_t>(along) % path.size();
    const Vec2 a = path[i], b = path[(i + 1) % path.size()];
    const float k = along - std::floor(along);
    hand->SetAnchoredPosition(start_ + a + (b - a) * k);
}

}  // namespace rg
