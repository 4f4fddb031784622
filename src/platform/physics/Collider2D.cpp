/*
 * Ties a collider to the physics world and supplies its world-space shape. Enabling registers it
 * and disabling unregisters it with exits reported. RefreshShape keeps a shape between steps,
 * while WorldShape builds a fresh one, so queries see a move made since the last step.
 */
#include "platform/physics/Collider2D.h"

#include <bit>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/GameObject.h"
#include "platform/world/Transform.h"
#include "platform/world/World.h"

namespace rg {

Collider2D::~Collider2D() {
    // Only reached registered when the world is torn down, which runs no hooks.
    if (registered_ && physics_) physics_->Unregister(*this, false);
}

void Collider2D::OnEnable() {
    world().physics().Register(*this);
}

void Collider2D::OnDisable() {
    if (registered_ && physics_) physics_->Unregister(*this, true);
}

Shape2D Collider2D::WorldShape() const {
    Shape2D shape;
    BuildShape(Pose2D::Of(transform()), shape);
    return shape;
}

Vec2 Collider2D::Extent() const {
    // The casts rely on kind_ matching the subclass; any kind other than Circle is read as a box.
    if (kind_ == Shape2D::Kind::Circle) return {static_cast<const CircleCollider2D*>(this)->radius, 0};
    return static_cast<const BoxCollider2D*>(this)->size;
}

namespace {
// Comparing bits lets an unchanged NaN count as equal, where == would force a rebuild every step.
bool SameBits(Vec2 a, Vec2 b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
}  // namespace

bool Collider2D::RefreshShape() {
    const Transform& t = transform();
    const uint32_t placements = t.placements();
    const Vec2 extent = Extent();
    if (shapeKept_ && placements == shapePlacements_ && SameBits(offset, shapeOffset_) &&
        SameBits(extent, shapeExtent_))
        return false;
    BuildShape(Pose2D::Of(t), shape_);
    shapeKept_ = true;
    shapePlacements_ = placements;
    shapeOffset_ = offset;
    shapeExtent_ = extent;
    return true;
}

Rigidbody2D* Collider2D::BodyOn(const GameObject& object) {
    return object.body_;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The walk starts at the collider's own object, so a body there wins over an ancestor's.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody2D* body = BodyOn(t->gameObject())) return body;
    return nullptr;
}
}  // namespace rg
