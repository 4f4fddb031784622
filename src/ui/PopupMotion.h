#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Animator;
class CanvasGroup;
class GameObject;

// What a popup's "Active" and "Deactive" animations do to it: the panel grows in with a small overshoot
// and fades in, and shrinks and fades out on closing. Follows the animator's state and time each frame.
class PopupMotion : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> panel;
    Ref<CanvasGroup> group;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace rg
