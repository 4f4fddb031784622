#pragma once
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Camera;
class RectTransform;

// The root of a UI tree. A root canvas covers the screen: in overlay mode its world space is screen pixels;
// in camera mode it lies in the camera's view at `planeDistance`, so UI elements have world positions that
// line up with the play field. Its size in canvas units is the screen size divided by the scale factor,
// which blends the width and height ratios to the reference size by `matchWidthOrHeight` (0 matches the
// width, 1 the height; blended on a log scale so 0.5 sits between the two ratios multiplicatively).
//
// A world-space canvas is placed by its transform like any object (a health bar over an enemy), sized by
// its own rectangle, and seen through the camera.
//
// A canvas under another canvas is nested: it takes the root's scale and lays out like any rectangle;
// with `overrideSorting` it draws as its own layer at its own `sortingOrder`.
//
// Choose the render mode before the canvas wakes (in the template's build): a screen-space canvas places
// its own transform from then on.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // camera and world modes; the main camera when empty
    float planeDistance = 100;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float constantScaleFactor = 1;
    int sortingOrder = 0;
    bool overrideSorting = false;

    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit for the screen-space modes (a nested canvas reports its root's).
    float scaleFactor() const;
    // The root's rectangle in canvas units for the current screen.
    Vec2 canvasSize() const;
    // The size the canvas's rectangle was last laid out at (what its elements are placed against); it
    // catches up with canvasSize() at the next Refresh.
    Vec2 layoutSize() const;
    bool isRootCanvas() const;
    // A root canvas has been laid out for a screen (its layout size changes only with a Refresh since).
    bool laidOut() const { return applied_; }
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;
    // The sort order this canvas draws at: its own when it is a root or overrides sorting, else its parent's.
    int renderOrder() const;
    // The canvas whose layer this one draws in (itself when root or overriding).
    const Canvas* sortingCanvas() const;
    RectTransform& rectTransform() const;  // added with the canvas when missing

    // Screen pixels <-> this canvas tree's world space.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    Camera* camera() const;  // null in overlay mode

    // Places a root canvas for the current screen and camera, keeping its children's anchored positions
    // when its size changed. Runs every LateUpdate and before the UI reads touches.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    RectTransform* rect_ = nullptr;
    float match_ = 0;
    Vec2 appliedSize_{};
    bool applied_ = false;
    // The canvas chain above, kept until the world's layout version moves on.
    void KeepChain() const;
    mutable const Canvas* root_ = nullptr;
    mutable bool isRoot_ = true;
    mutable uint64_t chainVersion_ = 0;
    // The last scale factor worked out and what it was worked out from (the canvas lays itself out every
    // frame, mostly on the same screen).
    mutable float keptScale_ = 1;
    mutable Vec2 keptScaleScreen_{-1, -1};
    mutable Vec2 keptScaleReference_{};
    mutable float keptScaleMatch_ = 0;
};

}  // namespace rg
