/*
 * Moves a stick's background to the press and hides it on release, leaving the input vector to the
 * base Joystick. Code-driven presses use the custom pair, which bypasses the base and so leaves
 * the input as it was.
 */
#include "platform/ui/FloatingStick.h"

#include "platform/ui/RectTransform.h"
#include "platform/world/GameObject.h"

namespace rg {

void FloatingStick::SetBackgroundVisible(bool visible) {
    if (RectTransform* bg = background.get()) bg->gameObject().SetActive(visible);
}

void FloatingStick::Start() {
    SetBackgroundVisible(false);
}

void FloatingStick::PlaceBackground(Vec2 screenPosition) {
    if (RectTransform* bg = background.get())
        bg->SetAnchoredPosition(bg->ScreenToAnchoredPosition(screenPosition));
}

void FloatingStick::OnPointerDown(Vec2 screenPosition) {
    // The base reads the background's rectangle at once, so a late move would measure this press
    // from the old place.
    PlaceBackground(screenPosition);
    SetBackgroundVisible(true);
    Joystick::OnPointerDown(screenPosition);
}

void FloatingStick::OnPointerUp() {
    SetBackgroundVisible(false);
    Joystick::OnPointerUp();
}

void FloatingStick::OnPointerDownCustom(Vec2 handlePos) {
    SetBackgroundVisible(true);
    if (RectTransform* bg = background.get())
        bg->transform().SetPosition(CustomBackgroundPosition(handlePos));
    // The handle is a child of the background, so it is set last; moving the background afterwards
    // would carry it off.
    if (RectTransform* h = handle.get()) h->transform().SetPosition({handlePos.x, handlePos.y, 0});
}

void FloatingStick::OnPointerUpCustom() {
    SetBackgroundVisible(false);
}

}  // namespace rg
