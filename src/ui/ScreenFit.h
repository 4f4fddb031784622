#pragma once
#include "platform/math/Vec.h"
#include "platform/world/Component.h"

namespace rg {

// Small placers that fit scene objects to the device's screen once, when they first become active, and
// two movers for decorations. They keep nothing but their settings.

// Puts the object's x at the screen's left edge marker (UiManager.leftBound) plus `offset.x`.
class LeftBound : public Component {
public:
    Vec2 offset;
    void Start() override;
};

// Puts the object's x at the screen's right edge marker plus `offset.x`.
class RightBound : public Component {
public:
    Vec2 offset;
    void Start() override;
};

// Puts the object's y at the screen's top edge marker plus `offset.y`.
class TopBound : public Component {
public:
    Vec2 offset;
    void Start() override;
};

// Puts the object's y at the screen's bottom edge marker plus `offset.y`.
class BotBound : public Component {
public:
    Vec2 offset;
    void Start() override;
};

// Scales the object's x and/or y by the screen's fit factor (ScaleCamera.Scale).
class ScalePosition : public Component {
public:
    bool isScaleX = false;
    bool isScaleY = false;
    void Start() override;
};

// Scales the object's local scale by the screen's fit factor.
class ScaleScale : public Component {
public:
    void Start() override;
};

// Drifts along the world's left direction at `speed` units per second (negative: to the right).
class AutoScroll : public Component {
public:
    float speed = -2;
    void Update() override;
};

// Spins about y at 100 degrees per second, keeping its other angles.
class Rotate : public Component {
public:
    Vec3 angle;
    void Start() override;
    void Update() override;
};

}  // namespace rg
