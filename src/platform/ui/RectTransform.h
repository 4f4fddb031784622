#pragma once
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/ui/UiRect.h"
#include "platform/world/Component.h"

namespace rg {

class Canvas;
class GameObject;

// The layout of a UI element, beside its object's Transform. The Transform's local position stays the
// truth for where the element is (so anything that moves transforms moves UI too); the anchored position is
// that local position measured from the anchor reference point in the parent's rectangle. Sizes are in
// canvas units; the canvas turns them into screen pixels.
//
// Changing a rectangle's size, anchors or pivot keeps the anchored positions of its children, as a layout
// engine does: children anchored to a corner follow that corner.
class RectTransform : public Component {
public:
    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v) { SetLayout(v, anchorMax_, pivot_, sizeDelta_); }
    void SetAnchorMax(Vec2 v) { SetLayout(anchorMin_, v, pivot_, sizeDelta_); }
    void SetAnchors(Vec2 min, Vec2 max) { SetLayout(min, max, pivot_, sizeDelta_); }
    void SetPivot(Vec2 v) { SetLayout(anchorMin_, anchorMax_, v, sizeDelta_); }
    void SetSizeDelta(Vec2 v) { SetLayout(anchorMin_, anchorMax_, pivot_, v); }
    // Keeps the anchored position; children keep theirs.
    void SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec3 localScale() const;
    void SetLocalScale(Vec3 scale);

    // The rectangle's size (size delta plus the stretched share of the parent's size).
    Vec2 size() const;
    // The size it would have inside a parent of `parentSize` (a root canvas: its layout size).
    Vec2 SizeWithin(Vec2 parentSize) const;
    // The rectangle in the element's own space, relative to its pivot.
    UiRect rect() const;
    // Corners in world space and in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 (&out)[4]) const;
    void GetScreenCorners(Vec2 (&out)[4]) const;
    // The screen-pixel bounds of the corners (exact unless rotated).
    UiRect screenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // Screen pixels at the pivot.
    Vec2 screenPosition() const;
    // Canvas units to screen pixels for this element (the canvas scale times the transforms' scale).
    Vec2 screenScale() const;

    // A screen point in the element's own space (relative to its pivot).
    Vec2 ScreenToLocalPoint(Vec2 screen) const;
    // The anchored position that puts this element's pivot on the screen point.
    Vec2 ScreenToAnchoredPosition(Vec2 screen) const;

    RectTransform* parentRect() const;
    // The nearest canvas on this object or above; the root of that canvas's chain.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;
    Canvas* ownCanvas() const { return ownCanvas_; }

private:
    friend class Canvas;
    // The point of the parent's space that the anchored position is measured from, for a parent rectangle
    // of `parentSize` with `parentPivot`.
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 AnchorReference() const;
    Vec2 SizeIn(Vec2 parentSize) const;
    // size(), kept until the world's layout version moves on; `settled` turns false when the answer rests
    // on a root canvas not yet laid out (whose size may still change unannounced), which is not kept.
    Vec2 KeptSize(bool& settled) const;
    // Moves the children so their anchored positions survive this rectangle going from one size and pivot
    // to another.
    void KeepChildrenAnchored(Vec2 oldSize, Vec2 oldPivot, Vec2 newSize, Vec2 newPivot);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Canvas* ownCanvas_ = nullptr;  // set by a Canvas on the same object
    mutable Vec2 size_{};
    mutable uint64_t sizeVersion_ = 0;
    mutable Canvas* canvas_ = nullptr;
    mutable uint64_t canvasVersion_ = 0;
};

}  // namespace rg
