/*
 * Turns the animator's state name and normalized time into a scale for the panel and an alpha for
 * the group. The pose is worked out afresh on each call and nothing is stored, so the animator
 * alone decides how far the motion has come.
 */
#include "ui/PopupMotion.h"

#include <algorithm>

#include "platform/tween/Ease.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/world/GameObject.h"

namespace rg {

namespace {
constexpr float kOpenFromScale = 0.6f;
constexpr float kClosedScale = 0.85f;
}  // namespace

// "Active" is the animator's entry state: it plays whenever the popup is shown.
void PopupMotion::OnEnable() {
    if (animator) animator->Play("Active");
    // Sets the opening pose at once instead of waiting for the first LateUpdate.
    Apply();
}

void PopupMotion::LateUpdate() {
    Apply();
}

void PopupMotion::Apply() {
    if (!animator) return;
    // A state other than the two below leaves the popup at full size and opaque.
    float scale = 1, alpha = 1;
    const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    const std::string& state = animator->currentState();
    if (state == "Active") {
        // OutBack passes 1 before settling, so the panel briefly grows beyond full size.
        scale = kOpenFromScale + (1 - kOpenFromScale) * EaseValue(Ease::OutBack, t);
        // Fully opaque by half-time: t = 0.25 gives 0.5, and from t = 0.5 on it stays 1.
        alpha = std::min(1.0f, t * 2);
    } else if (state == "Deactive") {
        // Starts slowly: at t = 0.5 InQuad gives 0.25, so the scale is 1 - 0.15 * 0.25 = 0.9625
        // while alpha is already 0.5.
        scale = 1 - (1 - kClosedScale) * EaseValue(Ease::InQuad, t);
        alpha = 1 - t;
    }
    if (panel) panel->transform().SetLocalScale({scale, scale, 1});
    if (group) group->SetAlpha(alpha);
}

}  // namespace rg
