/*
 * Tracks the pressed look and runs the click listeners. Interactability is checked at the press
 * and again at the click, so a button switched off in between does not fire.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/world/GameObject.h"

namespace rg {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Switching back on does not restore the pressed look; that takes a new press.
    if (!interactable) pressed_ = false;
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::PointerDown(const UiPointer&) {
    pressed_ = IsInteractable();
}

void Button::PointerUp(const UiPointer&) {
    pressed_ = false;
}

void Button::PointerClick(const UiPointer&) {
    Click();
}

}  // namespace rg
