#pragma once
#include "platform/math/Vec.h"
#include "platform/world/Component.h"

namespace rg {

class World;

// An orthographic camera looking down +z. Its half-height in world units (the orthographic size) comes
// from data; the aspect follows the world's screen size. Screen points are pixels with the origin at the
// bottom-left corner, y up; a screen point's z is the depth from the camera along its view.
class Camera : public Component {
public:
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    float aspect() const;
    float pixelWidth() const;
    float pixelHeight() const;
    // World units covered by the view.
    float viewHeight() const { return 2 * orthographicSize_; }
    float viewWidth() const { return viewHeight() * aspect(); }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    // The enabled camera tagged "MainCamera" in `world`, or else the first enabled camera; null when none.
    static Camera* Main(World& world);
    static const Camera* Main(const World& world);
    static Camera* Main();  // in the current world

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
};

}  // namespace rg
