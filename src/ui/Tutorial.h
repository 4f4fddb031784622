#pragma once
#include "platform/routine/Routine.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Animator;
class Button;
class FloatingJoystick;
class GameObject;
class RectTransform;
class SkeletonGraphic;

// The first level's aiming lesson: the screen darkens except around the gun, a hand presses and drags
// the aiming stick so that the gun follows it, and a tap ends the lesson and starts the level.
class Tutorial : public Component {
public:
    // The lit opening around the gun grows to this size (canvas units) over this long.
    static constexpr float kOpeningSize = 450;
    static constexpr float kOpeningGrowTime = 0.5f;
    // Taps before the demonstration begins are ignored.
    static constexpr float kDeadTime = 0.2f;
    // The backdrop is taller than the canvas by this much, so no edge shows.
    static constexpr float kBackdropExtraHeight = 300;

    Ref<FloatingJoystick> joystick;
    Ref<Button> myButton;
    Ref<Animator> handAnim;             // "Idle" and "Move"
    Ref<SkeletonGraphic> handSkeleton;  // "Touch"
    Ref<RectTransform> bgRect;          // the dark backdrop; its parent is the opening
    Ref<RectTransform> top;             // the hand's start point
    Ref<RectTransform> bot;             // authored, unused: the hand's path is in its animation
    float moveDuration = 0;             // authored, unused
    bool isInTutorial = false;

    void Start() override;
    void FixedUpdate() override;

private:
    Routine Demonstrate();
    void End();
    void PutHandAtTop();
    RectTransform* Hand() const;
};

}  // namespace rg
