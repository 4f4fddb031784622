#pragma once
#include "platform/ui/Joystick.h"

namespace rg {

// A stick whose background appears where the finger goes down and hides when it lifts. A game kind can
// decide where the background goes (PlaceBackground, CustomBackgroundPosition) before the drag handling
// runs.
class FloatingStick : public Joystick {
public:
    void Start() override;  // the background starts hidden

    void OnPointerDown(Vec2 screenPosition) override;
    void OnPointerUp() override;

    // A press driven by code (the tutorial): shows the background at CustomBackgroundPosition(handlePos)
    // and puts the handle at handlePos, both world positions at z 0.
    virtual void OnPointerDownCustom(Vec2 handlePos);
    // Hides the background.
    virtual void OnPointerUpCustom();

protected:
    // Puts the background for a press at `screenPosition`; by default centred under the finger.
    virtual void PlaceBackground(Vec2 screenPosition);
    virtual Vec3 CustomBackgroundPosition(Vec2 handlePos) { return {handlePos.x, handlePos.y, 0}; }
    void SetBackgroundVisible(bool visible);
};

}  // namespace rg
