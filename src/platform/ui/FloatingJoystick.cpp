/*
 * Shows the stick's background for the length of a press. A press places the background, reveals
 * it and then goes to the base Joystick; a release hides it and lets the base reset the input. The
 * custom pair moves the parts directly and does not call the base.
 */
#include "platform/ui/FloatingJoystick.h"

#include "platform/ui/RectTransform.h"
#include "platform/world/GameObject.h"

namespace rg {

void FloatingJoystick::SetBackgroundVisible(bool visible) {
    if (RectTransform* bg = background.get()) bg->gameObject().SetActive(visible);
}

void FloatingJoystick::Start() {
    SetBackgroundVisible(false);
}

void FloatingJoystick::PlaceBackground(Vec2 screenPosition) {
    if (RectTransform* bg = background.get())
        bg->SetAnchoredPosition(bg->ScreenToAnchoredPosition(screenPosition));
}

void FloatingJoystick::OnPointerDown(Vec2 screenPosition) {
    // Placing comes first because the base measures the drag from the background's centre.
    PlaceBackground(screenPosition);
    SetBackgroundVisible(true);
    Joystick::OnPointerDown(screenPosition);
}

void FloatingJoystick::OnPointerUp() {
    SetBackgroundVisible(false);
    Joystick::OnPointerUp();
}

void FloatingJoystick::OnPointerDownCustom(Vec2 handlePos) {
    SetBackgroundVisible(true);
    if (RectTransform* bg = background.get())
        bg->transform().SetPosition(CustomBackgroundPosition(handlePos));
    if (RectTransform* h = handle.get()) h->transform().SetPosition({handlePos.x, handlePos.y, 0});
}

void FloatingJoystick::OnPointerUpCustom() {
    SetBackgroundVisible(false);
}

}  // namespace rg
