/*
 * Places the stick's background relative to the gun: each press shifts the centre from the finger
 * towards the gun, and a release restores the anchored position that Start saved. Without a main
 * camera the placement falls back to the base stick.
 */
#include "ui/FloatingJoystick.h"

#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "train/TrainController.h"
#include "weapons/BaseGun.h"

namespace rg {

Vec3 FloatingJoystick::GunPosition() const {
    TrainController* train = TrainController::Instance();
    // With no train or gun the world origin stands in, so the direction is still defined.
    return train && train->gun ? train->gun->transform().position() : Vec3{};
}

void FloatingJoystick::Start() {
    FloatingStick::Start();
    if (RectTransform* bg = background.get()) originArchorPosition = bg->anchoredPosition();
}

void FloatingJoystick::PlaceBackground(Vec2 screenPosition) {
    RectTransform* bg = background.get();
    if (!bg) return;
    Camera* cam = Camera::Main(world());
    if (!cam) {
        FloatingStick::PlaceBackground(screenPosition);
        return;
    }
    // The touch on the camera's own plane: the camera's depth counts in the length, so a finger close to
    // the gun puts the centre less far away.
    const Vec3 touch = cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    // An offset of (3, 0, 4) to the gun normalizes to x = 0.6, so the centre moves 180 pixels, not
    // the full 300.
    const Vec3 n = (GunPosition() - touch).Normalized();
    const Vec2 centre = screenPosition + Vec2{n.x, n.y} * kGunSideOffset;
    bg->SetAnchoredPosition(bg->ScreenToAnchoredPosition(centre));
}

void FloatingJoystick::OnPointerUp() {
    Joystick::OnPointerUp();
    if (RectTransform* bg = background.get()) bg->SetAnchoredPosition(originArchorPosition.xy());
    SetBackgroundVisible(false);
}

Vec3 FloatingJoystick::CustomBackgroundPosition(Vec2 handlePos) {
    const Vec3 g = GunPosition();
    const Vec2 d{g.x - handlePos.x, g.y - handlePos.y};
    const float length = Vec3{d.x, d.y, g.z}.Length();
    // A length near zero leaves the position where the handle is instead of dividing by zero.
    const Vec2 n = length > 1e-5f ? d / length : Vec2{};
    return {handlePos.x + n.x, handlePos.y + n.y, 0};
}

}  // namespace rg
