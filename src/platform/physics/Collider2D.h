#pragma once
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/physics/Shape2D.h"
#include "platform/world/Component.h"

namespace rg {

class GameObject;
class PhysicsWorld;
class Rigidbody2D;

// A contact area on its object. It takes part in contacts while it is enabled on an active object; a pair
// reports when at least one side is a trigger and at least one side belongs to a rigid body (see
// PhysicsWorld). The shape follows the object's transform: position, scale and rotation about z.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // (isTrigger and offset, what every step reads, are declared at the end of the class.)

    // The body on this object or on its nearest ancestor that has one enabled; null when there is none.
    // Contacts use the same answer.
    Rigidbody2D* attachedRigidbody() const;
    // The shape where the transform places it now.
    Shape2D WorldShape() const;
    Bounds2D bounds() const { return WorldShape().bounds; }
    bool OverlapPoint(Vec2 point) const { return WorldShape().Contains(point); }

    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider2D(Shape2D::Kind kind) : kind_(kind) {}
    // Makes `shape` over for the object's placement `pose`.
    virtual void BuildShape(const Pose2D& pose, Shape2D& shape) const = 0;

private:
    friend class PhysicsWorld;

    // A body counts from its OnEnable to its OnDisable (enabled, on an active object).
    static Rigidbody2D* BodyOn(const GameObject& object);
    // Builds the shape for this step unless nothing it is made from (the transform's placement, the offset
    // and the size) changed since the last; true when it built.
    bool RefreshShape();
    Vec2 Extent() const;  // the box's size, or the circle's radius in x

    // Read when a pair is tested (the serial with the shape's bounds), or when something changed.
    uint32_t serial_ = 0;              // registration order in its world; orders pairs and callbacks
    Shape2D shape_;                    // as of the current step
    PhysicsWorld* physics_ = nullptr;  // set while registered; kept for the destructor

    // What every step reads of a collider that stays put sits together here at the end, next to the
    // subclass's size or radius, so that it costs one cache line or two rather than five.
    Rigidbody2D* body_ = nullptr;   // attachedRigidbody() as of the current step
    uint32_t shapePlacements_ = 0;  // shape_ was built from these
    Vec2 shapeOffset_{}, shapeExtent_{};
    Shape2D::Kind kind_;
    bool shapeKept_ = false;
    bool registered_ = false;  // in the physics world's proxy list
    // Its proxy holds no bounds (just registered, or left out of a step): the key it sorts by is
    // (layer 0, far) rather than its shape's.
    bool parked_ = true;

public:
    bool isTrigger = false;
    Vec2 offset{};  // in the object's local space
};

}  // namespace rg
