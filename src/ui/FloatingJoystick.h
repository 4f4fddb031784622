#pragma once
#include "platform/math/Vec.h"
#include "platform/ui/FloatingStick.h"

namespace rg {

// The aiming stick. A press shows the background on the gun's side of the finger, so that the input points
// from the gun's side towards the finger; a release puts the background back where it started and hides it.
class FloatingJoystick : public FloatingStick {
public:
    // Screen pixels between the finger and the background's centre when the finger is far from the gun.
    static constexpr float kGunSideOffset = 300;

    Vec3 originArchorPosition;  // the background's anchored position when first active

    void Start() override;
    void OnPointerUp() override;

protected:
    void PlaceBackground(Vec2 screenPosition) override;
    Vec3 CustomBackgroundPosition(Vec2 handlePos) override;

private:
    Vec3 GunPosition() const;
};

}  // namespace rg
