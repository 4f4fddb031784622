#pragma once
#include "platform/world/Component.h"

namespace rg {

class GameObject;

// Fades, locks or lets touches through a whole subtree. Alpha multiplies down the hierarchy; interactable
// and blocksRaycasts are and-ed down. A group with ignoreParentGroups starts the chain afresh.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The effect of every enabled group on `object` and above it.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    float alpha_ = 1;
};

}  // namespace rg
