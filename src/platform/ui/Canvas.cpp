/*
 * Works out the size and scale of a UI tree from the screen and places the root canvas to match.
 * Nested canvases pass size, scale and camera questions up to their root, which is found by
 * walking the parents and kept until the world's layout version changes. Awake ties the canvas to
 * its rectangle, OnEnable registers it and lays it out, and LateUpdate repeats the layout so that
 * it follows screen and camera changes.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = math::Clamp01(match);
    Refresh();
}

Vec2 Canvas::layoutSize() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->layoutSize();
    // Before the first Refresh there is no applied size, so the current one stands in.
    return applied_ ? appliedSize_ : canvasSize();
}

void Canvas::KeepChain() const {
    const uint64_t version = world().layoutVersion();
    if (chainVersion_ == version) return;
    root_ = this;
    // The walk does not stop at the first canvas found, so the topmost enabled one becomes the
    // root; disabled canvases are passed over.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* r = p->gameObject().GetComponent<RectTransform>();
            r && r->ownCanvas_ && r->ownCanvas_->enabled())
            root_ = r->ownCanvas_;
    isRoot_ = root_ == this;
    chainVersion_ = version;
}

bool Canvas::isRootCanvas() const {
    KeepChain();
    return isRoot_;
}

const Canvas* Canvas::rootCanvas() const {
    KeepChain();
    return root_;
}

Canvas* Canvas::rootCanvas() {
    return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas());
}

const Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting || isRootCanvas()) return this;
    const RectTransform* parent = rect_ ? rect_->parentRect() : nullptr;
    const Canvas* above = parent ? parent->canvas() : nullptr;
    // Recurses upwards until a canvas overrides sorting or is the root.
    return above ? above->sortingCanvas() : this;
}

int Canvas::renderOrder() const {
    return sortingCanvas()->sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    Vec2 screen = world().screenSize();
    // Sizes of zero or less would break the logarithms below, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (screen == keptScaleScreen_ && referenceResolution == keptScaleReference_ && match_ == keptScaleMatch_)
        return keptScale_;
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // With a reference of 1920 by 1080 and a screen of 1920 by 2160 the logs are 0 and 1; a match
    // of 0.5 gives 2 to the power 0.5, about 1.41, while 0 gives 1 and 1 gives 2.
    keptScale_ = std::exp2(math::Lerp(logWidth, logHeight, match_));
    keptScaleScreen_ = screen;
    keptScaleReference_ = referenceResolution;
    keptScaleMatch_ = match_;
    return keptScale_;
}

Vec2 Canvas::canvasSize() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->canvasSize();
    if (renderMode == RenderMode::WorldSpace) return rect_ ? rect_->sizeDelta() : Vec2{};
    float s = scaleFactor();
    return world().screenSize() / (s > 0 ? s : 1);
}

Camera* Canvas::camera() const {
    const Canvas* root = rootCanvas();
    // The root's render mode decides, whatever mode a nested canvas has set.
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = root->worldCamera.get()) return c;
    return Camera::Main(world());
}

Vec2 Canvas::WorldToScreen(Vec3 w) const {
    if (Camera* cam = camera()) return cam->WorldToScreenPoint(w).xy();
    return w.xy();
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    const Canvas* root = rootCanvas();
    if (Camera* cam = camera()) {
        // Depth is measured along z: a world-space root at z 0 seen from a camera at z -10 gives
        // 10.
        float depth = root->renderMode == RenderMode::WorldSpace
                          ? root->transform().position().z - cam->transform().position().z
                          : root->planeDistance;
        return cam->ScreenToWorldPoint({screen.x, screen.y, depth});
    }
    return {screen.x, screen.y, root->transform().position().z};
}

void Canvas::Refresh() {
    if (!rect_ || !isRootCanvas()) return;
    Vec2 size = canvasSize();
    Vec2 pivot = rect_->pivot();
    Transform& t = transform();
    if (renderMode == RenderMode::WorldSpace) {
        // Placed by its transform like any object.
    } else if (Camera* cam = camera()) {
        // Canvas units to world units: the camera's view height spans the canvas height.
        float unit = size.y > 0 ? cam->viewHeight() / size.y : 1;
        t.SetLocalScale({unit, unit, unit});
        // The transform sits at the pivot, so the pivot picks the viewport point: (0.5, 0.5) is
        // the centre of the view.
        t.SetPosition(cam->ViewportToWorldPoint({pivot.x, pivot.y, planeDistance}));
    } else {
        // Camera mode without a camera also ends up here and is placed in screen pixels like an
        // overlay.
        float s = scaleFactor();
        t.SetLocalScale({s, s, s});
        Vec2 screen = world().screenSize();
        t.SetPosition({pivot.x * screen.x, pivot.y * screen.y, 0});
    }
    if (renderMode != RenderMode::WorldSpace) t.SetLocalEulerAngles({});
    // Needs the old size, so it must run before `appliedSize_` is overwritten; on the first layout
    // there is no old size to adjust from.
    if (applied_ && !(appliedSize_ == size)) rect_->KeepChildrenAnchored(appliedSize_, pivot, size, pivot);
    if (!applied_ || !(appliedSize_ == size)) world().LayoutChanged();
    appliedSize_ = size;
    applied_ = true;
}

RectTransform& Canvas::rectTransform() const {
    return rect_ ? *rect_ : *RectTransform::Of(gameObject());
}

void Canvas::Awake() {
    rect_ = RectTransform::Of(gameObject());
    rect_->ownCanvas_ = this;
    world().LayoutChanged();
}

void Canvas::OnEnable() {
    UiSystem::Of(world()).AddCanvas(this);
    Refresh();
}

void Canvas::OnDisable() {
    UiSystem::Of(world()).RemoveCanvas(this);
}

void Canvas::OnDestroy() {
    // Another canvas may have claimed the rectangle since, and its link must stay.
    if (rect_ && rect_->ownCanvas_ == this) rect_->ownCanvas_ = nullptr;
    // Makes the other canvases walk their chain again, so none keeps this one as its root.
    world().LayoutChanged();
}

void Canvas::LateUpdate() {
    Refresh();
}

}  // namespace rg
