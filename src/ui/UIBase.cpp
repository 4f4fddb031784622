/*
 * Opens a popup by activating its object and playing "Active", and closes it by playing "Deactive"
 * and then hiding the object. Each way, a tween sequence waits out the animation's length before
 * the hook runs. The sequence uses the same clock as the animator, so a popup animated in unscaled
 * time still finishes while game time is stopped.
 */
#include "ui/UIBase.h"

#include "core/AnimatorExtension.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

void UIBase::Awake() {
    instanceId = gameObject().GetInstanceID();
    if (!animator) animator = gameObject().GetComponent<Animator>();
}

void UIBase::Start() {
    if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
}

void UIBase::Active() {
    gameObject().SetActive(true);
    ActiveAction();
}

bool UIBase::Unscaled() const {
    return animator && animator->updateMode == Animator::UpdateMode::UnscaledTime;
}

float UIBase::RunAnim(const std::string& name, bool) {
    // Starting at time 0 replays the state even if the animator is already in it.
    if (animator) animator->Play(name, 0, 0);
    return AnimatorExtension::LengAnimation(animator.get(), name);
}

void UIBase::ActiveAction() {
    const float length = RunAnim("Active", true);
    world()
        .tweens()
        .NewSequence()
        .AppendInterval(length)
        .AppendCallback([this] { CallActived(); })
        .SetUnscaled(Unscaled())
        .SetLink(life());
}

void UIBase::Close() {
    CloseAction();
}

void UIBase::CloseAction() {
    const float length = RunAnim("Deactive", false);
    world()
        .tweens()
        .NewSequence()
        .AppendInterval(length + 0.1f)
        .AppendCallback([this] {
            // The hook runs while the object is still active, so an override can still use it
            // before it is hidden.
            CallClosed();
            gameObject().SetActive(false);
        })
        .SetId(CloseTweenId())
        .SetUnscaled(Unscaled())
        .SetLink(life());
}

}  // namespace rg
