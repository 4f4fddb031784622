#pragma once
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiPointerTarget.h"
#include "platform/world/Component.h"

namespace rg {

// A tappable element. It clicks when released over itself while interactable (its own flag and every
// canvas group above it). The game gives each button exactly one action by removing the old listeners
// before adding the new one.
class Button : public Component, public UiPointerTarget {
public:
    UiEvent onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Own flag, canvas groups above, and the object active with the component enabled.
    bool IsInteractable() const;
    // The renderer greys a non-interactable button out when this is set.
    bool greyOutWhenNotInteractable = true;
    bool showsGreyOut() const { return greyOutWhenNotInteractable && !IsInteractable(); }
    // Held down by a pointer right now (for a pressed look).
    bool pressed() const { return pressed_; }

    // A click as if tapped: runs the listeners when interactable.
    void Click();

    void PointerDown(const UiPointer&) override;
    void PointerUp(const UiPointer&) override;
    void PointerClick(const UiPointer&) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace rg
