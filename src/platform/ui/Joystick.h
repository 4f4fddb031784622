#pragma once
#include "platform/math/Vec.h"
#include "platform/ui/UiPointerTarget.h"
#include "platform/world/Component.h"
#include "platform/world/Input.h"
#include "platform/world/Ref.h"

namespace rg {

class RectTransform;

// The on-screen stick. A drag measured from the background's centre, over the background's radius, is the
// input vector: each component in [-1, 1], its length at most 1, zero inside the dead zone. The handle
// follows at `handleRange` times the radius.
//
// Touches reach it two ways: presses on its own graphics come through the UI, and presses that no UI
// element takes fall through to it (it listens below the UI, inside its own rectangle when it has one).
// SetStateClick(false) makes it deaf to both, while the operations below still drive it (the tutorial).
class Joystick : public Component, public UiPointerTarget, public PointerHandler {
public:
    static constexpr int kPriority = -1000;
    enum class AxisOptions { Both, Horizontal, Vertical };

    Ref<RectTransform> background;
    Ref<RectTransform> handle;  // a child of the background
    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    // Degrees that widen the gun's aim limits (read by the game).
    float extraAngle = 0;

    ~Joystick() override;

    Vec2 Direction() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool HasInput() const { return input_.x != 0 || input_.y != 0; }

    // Touch reception of the background, the handle and the control itself.
    void SetStateClick(bool state);
    bool receivesTouches() const { return receivesTouches_; }

    // The control's own operations, in screen pixels. A press runs the drag handling at once.
    virtual void OnPointerDown(Vec2 screenPosition);
    virtual void OnDrag(Vec2 screenPosition);
    virtual void OnPointerUp();

    void OnEnable() override;
    void OnDisable() override;

    // Falling-through touches (below the UI).
    bool HandlePointer(const PointerEvent& event) override;
    // Touches on the stick's own graphics (through the UI).
    void PointerDown(const UiPointer& p) override;
    void PointerDrag(const UiPointer& p) override;
    void PointerUp(const UiPointer& p) override;

protected:
    Vec2 input_;

private:
    bool Takes(Vec2 screenPosition) const;

    Input* registeredIn_ = nullptr;
    int heldPointer_ = -1;
    bool receivesTouches_ = true;
};

}  // namespace rg
