/*
 * Places a node of a tree by composing its local position, rotation and scale with its parent's
 * matrix, and caches the result. A change marks the world matrix dirty down the tree, while a pure
 * move can patch just its translation; the inverse is rebuilt only when asked for. Recomputing
 * also counts the levels that shift, turn or scale things in the x-y plane, or marks the branch as
 * tilted. World angles and scales are instead summed or multiplied along the parents.
 */
#include "platform/world/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/math/MathUtil.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

Vec3 Transform::Affine::Apply(Vec3 p) const {
    return ApplyLinear(p) + t;
}

Vec3 Transform::Affine::ApplyLinear(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The result applies inner first and this second, so a parent's matrix goes on the left and its
// child's local matrix is passed in.
Transform::Affine Transform::Affine::Then(const Affine& inner) const {
    Affine out{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[r][0] * inner.m[0][c] + m[r][1] * inner.m[1][c] + m[r][2] * inner.m[2][c];
    out.t = Apply(inner.t);
    return out;
}

// Divides the cofactors by the determinant to invert the linear part.
Transform::Affine Transform::Affine::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Affine out{};
    if (std::fabs(det) < 1e-12f) {  // a zero scale: nothing sensible to invert, keep the translation only
        out.m[0][0] = out.m[1][1] = out.m[2][2] = 1;
        out.t = -t;
        return out;
    }
    const float inv = 1.0f / det;
    out.m[0][0] = (e * i - f * h) * inv;
    out.m[0][1] = (c * h - b * i) * inv;
    out.m[0][2] = (b * f - c * e) * inv;
    out.m[1][0] = (f * g - d * i) * inv;
    out.m[1][1] = (a * i - c * g) * inv;
    out.m[1][2] = (c * d - a * f) * inv;
    out.m[2][0] = (d * h - e * g) * inv;
    out.m[2][1] = (b * g - a * h) * inv;
    out.m[2][2] = (a * e - b * d) * inv;
    // Solving q = M * p + t for p gives a translation of minus the inverse of M times t, so out.m
    // must be complete before this line.
    out.t = -out.ApplyLinear(t);
    return out;
}

Transform::Affine Transform::LocalMatrix() const {
    // R = Ry * Rx * Rz (z first), then scale.
    float cz, sz;
    LocalZCosSin(cz, sz);
    Affine a{};
    // With x and y zero the general formulas reduce to a plain z rotation, which saves four
    // trigonometric calls.
    if (localEuler_.x == 0 && localEuler_.y == 0) {
        a.m[0][0] = cz;
        a.m[0][1] = -sz;
        a.m[1][0] = sz;
        a.m[1][1] = cz;
        a.m[2][2] = 1;
    } else {
        const float x = localEuler_.x * math::kDeg2Rad, y = localEuler_.y * math::kDeg2Rad;
        const float cx = std::cos(x), sx = std::sin(x), cy = std::cos(y), sy = std::sin(y);
        a.m[0][0] = cy * cz + sy * sx * sz;
        a.m[0][1] = -cy * sz + sy * sx * cz;
        a.m[0][2] = sy * cx;
        a.m[1][0] = cx * sz;
        a.m[1][1] = cx * cz;
        a.m[1][2] = -sx;
        a.m[2][0] = -sy * cz + cy * sx * sz;
        a.m[2][1] = sy * sz + cy * sx * cz;
        a.m[2][2] = cy * cx;
    }
    // Scaling the columns scales a point along its local axes before it is rotated: (1, 0, 0) with
    // x scale 2 and a z angle of 90 lands on (0, 2, 0).
    for (int r = 0; r < 3; ++r) {
        a.m[r][0] *= localScale_.x;
        a.m[r][1] *= localScale_.y;
        a.m[r][2] *= localScale_.z;
    }
    a.t = localPosition_;
    return a;
}

void Transform::RecomputeWorld() const {
    // Asking the parent for its matrix brings the ancestors up to date first, and KeepPlaneLevels
    // then reads the parent's count.
    world_ = parent_ ? parent_->WorldMatrix().Then(LocalMatrix()) : LocalMatrix();
    KeepPlaneLevels();
    ++placements_;
    worldDirty_ = false;
    inverseDirty_ = true;
}

const Transform::Affine& Transform::WorldInverse() const {
    const Affine& world = WorldMatrix();
    if (inverseDirty_) {
        worldInverse_ = world.Inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

// Position does not enter the linear part of the matrix, so a clean transform replaces only the
// translation and skips the trigonometry. Children still have to be told, as their world positions
// depend on it.
void Transform::Moved() {
    if (worldDirty_) return;  // recomputed when next asked for, with the new position
    // A clean transform has clean ancestors: the parent's matrix is kept.
    world_.t = parent_ ? parent_->WorldMatrix().Apply(localPosition_) : localPosition_;
    planeMoved_ = true;  // a level may start or stop moving in the plane: counted when next asked for
    ++placements_;
    inverseDirty_ = true;
    for (Transform* child : children_)
        child->Changed();
}

namespace {
// Not finite when any value is infinite or not a number (or the sum overflows, which costs only the
// quick path): the product by zero is then not zero.
bool AllFinite(float sum) {
    return sum * 0.0f == 0.0f;
}
}  // namespace

// Keeps the part of the plane count that a move cannot change: the parent's level, tilt, turn and
// scale. Any x or y rotation, a tilted parent or a value that is not finite makes the whole branch
// below tilted.
void Transform::KeepPlaneLevels() const {
    const Vec3 e = localEuler_, s = localScale_;
    planeAbove_ = parent_ ? parent_->planeLevels() : 0;
    tiltedApart_ =
        planeAbove_ == kTilted || e.x != 0 || e.y != 0 || !AllFinite(e.x + e.y + e.z + s.x + s.y + s.z);
    placesApart_ = e.z != 0 || s.x != 1 || s.y != 1;
    KeepPlaneLevelsMoved();
}

void Transform::KeepPlaneLevelsMoved() const {
    const Vec3 p = localPosition_;
    planeMoved_ = false;
    if (tiltedApart_ || !AllFinite(p.x + p.y + p.z)) {
        planeAncestors_ = planeLevels_ = kTilted;
        return;
    }
    // Only x and y matter here: an unturned, unscaled transform at (0, 0, 5) adds no level.
    const bool places = placesApart_ || p.x != 0 || p.y != 0;
    planeAncestors_ = planeAbove_;
    // The cap keeps a deep chain of plain levels from reaching the value that means tilted.
    planeLevels_ = static_cast<uint8_t>(std::min(planeAbove_ + (places ? 1 : 0), kTilted - 1));
}

void Transform::MarkDirty() {
    worldDirty_ = true;
    for (Transform* child : children_)
        child->Changed();
}

// Gives the world position this transform would have under the given parent, without linking the
// two.
Vec3 Transform::PositionUnder(const Transform& parent) const {
    return parent.WorldMatrix().Apply(localPosition_);
}

void Transform::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->WorldInverse().Apply(worldPosition) : worldPosition);
}

// Adds angles axis by axis instead of decomposing the matrix, which matches the real rotation when
// the whole chain turns about z only.
Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (Transform* p = parent_; p; p = p->parent_)
        e += p->localEuler_;
    return {math::WrapAngle(e.x), math::WrapAngle(e.y), math::WrapAngle(e.z)};
}

void Transform::SetEulerAngles(Vec3 worldEuler) {
    Vec3 parentEuler{};
    for (Transform* p = parent_; p; p = p->parent_)
        parentEuler += p->localEuler_;
    // Undoes the sum in eulerAngles: 90 asked for under parents adding up to 30 stores 60.
    localEuler_ = worldEuler - parentEuler;
    Changed();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s = Vec3::Scale(s, p->localScale_);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldMatrix().Apply(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return WorldInverse().Apply(world);
}

Vec3 Transform::TransformDirection(Vec3 local) const {
    // Leaves out the translation but keeps the scale, so the result's length can differ from the
    // input's.
    return WorldMatrix().ApplyLinear(local);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // refusing a cycle
    // World values must be read before the links change, because all three are worked out through
    // parent_.
    const Vec3 worldPos = position();
    const Vec3 worldEuler = eulerAngles();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->ChildrenChanged();
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->ChildrenChanged();
    }
    owner_->world().LayoutChanged();
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A parent scale of zero cannot be divided out, so the world scale is stored as it is;
        // otherwise 6 under a parent of 2 stores 3.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Changed();
    }
    owner_->RefreshHierarchyActive();
}

// Mirrors whether the list is empty into the owner, so it must follow every edit that can change
// that.
void Transform::ChildrenChanged() {
    owner_->hasChildren_ = !children_.empty();
}

void Transform::ClearChildren() {
    children_.clear();
    ChildrenChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts the list without this transform: moving A in A, B, C to 1 gives B, A, C,
    // and anything past 2 puts it last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(const char* childName) const {
    for (Transform* c : children_)
        if (c->owner_->name() == childName) return c;
    return nullptr;
}

}  // namespace rg
