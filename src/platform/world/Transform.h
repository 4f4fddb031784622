#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/MathUtil.h"
#include "platform/math/Vec.h"

namespace rg {

class GameObject;

// Position, Euler angles (degrees) and scale relative to the parent. World values are derived on demand
// through the parent chain and cached until this transform or an ancestor changes. Rotation is applied
// in a fixed order: z, then x, then y.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Setting a value a transform already holds, to the bit, leaves its kept matrices and those of its
    // descendants alone (a canvas places itself every frame, mostly where it already is).
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        Moved();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        if (SameBits(e, localEuler_)) return;
        localEuler_ = e;
        Changed();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (SameBits(s, localScale_)) return;
        localScale_ = s;
        Changed();
    }

    Vec3 position() const { return parent_ ? PositionUnder(*parent_) : localPosition_; }
    void SetPosition(Vec3 worldPosition);
    // World Euler angles: the sum along the parent chain (exact for the game's rotations about z).
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 worldEuler);
    // World scale: the product along the parent chain.
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 right() const { return TransformDirection({1, 0, 0}).Normalized(); }
    Vec3 up() const { return TransformDirection({0, 1, 0}).Normalized(); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, angles and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Find(const char* childName) const;

    // The world placement in the play plane (world xy = m * local xy + t), read from the kept world
    // matrix, and how many ancestors move, turn or scale in that plane: kTilted when this level or one
    // above turns about x or y or holds a value that is not finite.
    static constexpr uint8_t kTilted = 255;
    struct Planar {
        float m00, m01, m10, m11;
        Vec2 t;
        uint8_t ancestors;
    };
    Planar planarWorld() const {
        const Affine& w = WorldMatrix();
        if (planeMoved_) KeepPlaneLevelsMoved();
        return {w.m[0][0], w.m[0][1], w.m[1][0], w.m[1][1], {w.t.x, w.t.y}, planeAncestors_};
    }
    // Counts the changes of the world placement: the same count, the same placement to the bit (what a
    // collider needs to keep its shape from one physics step to the next).
    uint32_t placements() const {
        WorldMatrix();
        return placements_;
    }

    // Cosine and sine of the local angle about z (radians of localEulerAngles().z), kept until it changes.
    void LocalZCosSin(float& c, float& s) const {
        const uint32_t bits = std::bit_cast<uint32_t>(localEuler_.z);  // -0 and +0 have different sines
        if (bits != trigZBits_) {
            const float r = localEuler_.z * math::kDeg2Rad;
            cosZ_ = std::cos(r);
            sinZ_ = std::sin(r);
            trigZBits_ = bits;
        }
        c = cosZ_;
        s = sinZ_;
    }

private:
    friend class World;
    struct Affine {  // 3x3 linear part plus translation
        float m[3][3];
        Vec3 t;
        Vec3 Apply(Vec3 p) const;
        Vec3 ApplyLinear(Vec3 v) const;
        Affine Then(const Affine& inner) const;  // this * inner
        Affine Inverse() const;
    };
    static bool SameBits(Vec3 a, Vec3 b) {
        return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
               std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
               std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
    }
    Affine LocalMatrix() const;
    const Affine& WorldMatrix() const {
        if (worldDirty_) RecomputeWorld();
        return world_;
    }
    void RecomputeWorld() const;
    // Tells the owner whether it has children (what its show and hide walks look at first).
    void ChildrenChanged();
    void ClearChildren();
    const Affine& WorldInverse() const;  // of WorldMatrix, kept with it
    // A dirty transform has dirty descendants, so marking stops at the first one already dirty.
    void Changed() {
        if (!worldDirty_) MarkDirty();
    }
    // Only the local position changed: a kept world matrix takes the new translation at once (what a
    // recomputation would give, to the bit), its rotation and scale stay; the descendants are marked.
    void Moved();
    void MarkDirty();
    // The plane counts above, from the parent's (which is clean whenever this one is asked); after a
    // move only the position is looked at again, when next asked for.
    void KeepPlaneLevels() const;
    void KeepPlaneLevelsMoved() const;
    Vec3 PositionUnder(const Transform& parent) const;
    uint8_t planeLevels() const {
        if (planeMoved_) KeepPlaneLevelsMoved();
        return planeLevels_;
    }

    // Laid out by use, so that the busy parts of a frame touch few of the object's cache lines: the
    // owner and the parent sit in the object's first line with its own flags; what a move, a turn or a
    // scale writes and what a look at the kept placement checks (positions, angles, scale, the flags, the
    // count) fill the next line; then the kept world matrix with the children (read when a clean matrix
    // goes stale); the inverse, rarer, comes last.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    Vec3 localEuler_{};
    mutable uint32_t trigZBits_ = 0;  // +0
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool planeMoved_ = false;  // moved since the counts were kept
    mutable uint8_t planeAncestors_ = 0;
    mutable uint8_t planeLevels_ = 0;   // the same, this level included
    mutable uint8_t planeAbove_ = 0;    // the parent's, when last looked at
    mutable bool tiltedApart_ = false;  // by a level above, the angles or the scale
    mutable bool placesApart_ = false;  // by the angle about z or the scale
    mutable uint32_t placements_ = 0;
    mutable float cosZ_ = 1;
    mutable float sinZ_ = 0;
    mutable Affine world_{};
    std::vector<Transform*> children_;
    mutable Affine worldInverse_{};
};

}  // namespace rg
