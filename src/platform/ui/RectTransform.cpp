/*
 * Works out a rectangle's size and place from its anchors, pivot and size delta, and converts
 * between local, world and screen space. The anchored position is not stored: it is derived from
 * the transform's local position through AnchorReference, on reading and writing alike. Sizes and
 * the nearest canvas are kept per layout version of the world, so a change they depend on must
 * move that version on, as SetLayout does.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 LerpV(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

RectTransform* RectTransform::Of(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return r;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    const uint64_t version = world().layoutVersion();
    // The version stamp, not the pointer, tells whether the answer is valid, so "no canvas" is
    // kept as well.
    if (canvasVersion_ == version) return canvas_;
    canvas_ = nullptr;
    // The walk ends at the first parent without a RectTransform, so a canvas above such a gap is
    // not found.
    for (const RectTransform* r = this; r; r = r->parentRect())
        if (r->ownCanvas_ && r->ownCanvas_->enabled()) {
            canvas_ = r->ownCanvas_;
            break;
        }
    canvasVersion_ = version;
    return canvas_;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    // Anchors 0 and 1 with a size delta of -20 in a parent 400 wide give 380; equal anchors give
    // the size delta alone.
    return sizeDelta_ + Mul(anchorMax_ - anchorMin_, parentSize);
}

Vec2 RectTransform::SizeWithin(Vec2 parentSize) const {
    if (ownCanvas_ && ownCanvas_->isRootCanvas()) return ownCanvas_->layoutSize();
    return SizeIn(parentSize);
}

Vec2 RectTransform::size() const {
    bool settled = true;
    return KeptSize(settled);
}

Vec2 RectTransform::KeptSize(bool& settled) const {
    const uint64_t version = world().layoutVersion();
    if (sizeVersion_ == version) return size_;
    Vec2 s;
    if (ownCanvas_ && ownCanvas_->isRootCanvas()) {
        s = ownCanvas_->layoutSize();
        // The flag can turn false but not true again, so one root canvas not yet laid out stops
        // the sizes of the whole chain below it from being kept.
        settled = settled && ownCanvas_->laidOut();
    } else {
        const RectTransform* p = parentRect();
        // Without a parent rectangle the stretched share is zero and the size delta remains.
        s = SizeIn(p ? p->KeptSize(settled) : Vec2{});
    }
    if (settled) {
        size_ = s;
        sizeVersion_ = version;
    }
    return s;
}

UiRect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
    // The parent's local origin lies at its pivot, so its lower left corner is at minus pivot
    // times size. For a parent 200 wide with pivot 0.5 that is -100, and anchors at 1 put the
    // reference at 100, its right edge.
    Vec2 parentMin = -Mul(parentPivot, parentSize);
    return parentMin + Mul(LerpV(anchorMin_, anchorMax_, pivot_), parentSize);
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    // Here positions count from the parent transform's origin, so anchored and local position are
    // the same.
    if (!p || (ownCanvas_ && ownCanvas_->isRootCanvas())) return {};
    return AnchorReference(p->size(), p->pivot_);
}

Vec2 RectTransform::anchoredPosition() const {
    return transform().localPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec3 local = transform().localPosition();
    Vec2 p = AnchorReference() + position;
    transform().SetLocalPosition({p.x, p.y, local.z});
}

Vec3 RectTransform::localScale() const {
    return transform().localScale();
}
void RectTransform::SetLocalScale(Vec3 scale) {
    transform().SetLocalScale(scale);
}

void RectTransform::SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta) {
    // This must be read before the fields change, because it is derived from the anchors and
    // pivot; read later, it would be measured from the new reference point.
    Vec2 anchored = anchoredPosition();
    // The same layout again (a reel places its cells every frame it turns): nothing that sizes depend on
    // has changed, so the kept sizes stay valid.
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ && sizeDelta == sizeDelta_ &&
        !(ownCanvas_ && ownCanvas_->isRootCanvas())) {
        SetAnchoredPosition(anchored);
        return;
    }
    // The children's shift needs the size under the old layout, which cannot be recovered once the
    // fields are overwritten.
    Vec2 oldSize = size(), oldPivot = pivot_;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    // Without the new version, the size() call below would return the kept old size and the
    // children would not move.
    world().LayoutChanged();
    SetAnchoredPosition(anchored);
    if (ownCanvas_ && ownCanvas_->isRootCanvas()) {
        ownCanvas_->Refresh();  // a root canvas's size is its own business
        return;
    }
    KeepChildrenAnchored(oldSize, oldPivot, size(), pivot_);
}

void RectTransform::KeepChildrenAnchored(Vec2 oldSize, Vec2 oldPivot, Vec2 newSize, Vec2 newPivot) {
    if (oldSize == newSize && oldPivot == newPivot) return;
    for (Transform* child : transform().children()) {
        auto* c = child->gameObject().GetComponent<RectTransform>();
        // A root canvas does not take its reference point from this rectangle, so it stays put.
        if (!c || (c->ownCanvas_ && c->ownCanvas_->isRootCanvas())) continue;
        // When a centred parent grows from 200 to 300 wide, a child anchored to its right edge
        // sees its reference go from 100 to 150 and moves by 50.
        Vec2 shift = c->AnchorReference(newSize, newPivot) - c->AnchorReference(oldSize, oldPivot);
        Vec3 local = child->localPosition();
        child->SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
        // A stretched child changes size along with its parent, so its own children need the same
        // treatment. A child whose size stays the same ends the recursion at the first check,
        // since its pivot is unchanged.
        c->KeepChildrenAnchored(c->SizeIn(oldSize), c->pivot_, c->SizeIn(newSize), c->pivot_);
    }
}

void RectTransform::GetWorldCorners(Vec3 (&out)[4]) const {
    UiRect r = rect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

void RectTransform::GetScreenCorners(Vec2 (&out)[4]) const {
    Vec3 w[4];
    GetWorldCorners(w);
    const Canvas* c = canvas();
    for (int i = 0; i < 4; ++i)
        out[i] = c ? c->WorldToScreen(w[i]) : w[i].xy();
}

UiRect RectTransform::screenRect() const {
    Vec2 corners[4];
    GetScreenCorners(corners);
    return UiRect::FromCorners(corners);
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    Vec2 c[4];
    GetScreenCorners(c);
    return QuadContains(c, p);
}

Vec2 RectTransform::screenPosition() const {
    const Canvas* c = canvas();
    Vec3 w = transform().position();
    return c ? c->WorldToScreen(w) : w.xy();
}

Vec2 RectTransform::screenScale() const {
    Vec2 corners[4];
    GetScreenCorners(corners);
    Vec2 s = size();
    // Corners 0 and 3 span the bottom edge, 0 and 1 the left one. A width of 100 units covering
    // 250 pixels gives 2.5; a zero size gives 0 instead of a division by zero.
    float w = Vec2::Distance(corners[0], corners[3]), h = Vec2::Distance(corners[0], corners[1]);
    return {s.x != 0 ? w / s.x : 0, s.y != 0 ? h / s.y : 0};
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
    const Canvas* c = canvas();
    Vec3 world = c ? c->ScreenToWorld(screen) : Vec3(screen);
    // The point takes the element's own depth, so the depth the canvas conversion produced does
    // not enter the result.
    world.z = transform().position().z;
    return transform().InverseTransformPoint(world).xy();
}

Vec2 RectTransform::ScreenToAnchoredPosition(Vec2 screen) const {
    const Canvas* c = canvas();
    Vec3 world = c ? c->ScreenToWorld(screen) : Vec3(screen);
    Transform* parent = transform().parent();
    // The point goes into the parent's space because local positions are expressed there; taking
    // off the reference point is the inverse of what SetAnchoredPosition adds.
    Vec2 local = parent ? parent->InverseTransformPoint(world).xy() : world.xy();
    return local - AnchorReference();
}

}  // namespace rg
