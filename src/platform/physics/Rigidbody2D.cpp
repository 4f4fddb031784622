/*
 * Carries a body's motion into its transform. Between steps, an impulse changes the velocity at
 * once, while forces add up and a target position or angle waits; Integrate then consumes these
 * and moves the object. Enabling registers the body with the world's PhysicsWorld, and disabling
 * or destroying it takes it out again.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/GameObject.h"
#include "platform/world/Transform.h"
#include "platform/world/World.h"

namespace rg {

Rigidbody2D::~Rigidbody2D() {
    if (registered_ && physics_) physics_->Unregister(*this, true);
}

void Rigidbody2D::OnEnable() {
    world().physics().Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (registered_) physics_->Unregister(*this);
    // Requests not yet stepped are dropped, so a body enabled again doesn't replay an old move or
    // force; its velocity is kept.
    hasMovePosition_ = hasMoveRotation_ = false;
    force_ = {};
}

Vec2 Rigidbody2D::position() const {
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return transform().eulerAngles().z;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;  // only a dynamic body answers to forces
    if (mode == ForceMode2D::Impulse)
        velocity += force / (mass > 0 ? mass : 1.0f);
    else
        force_ += force;
}

void Rigidbody2D::MovePosition(Vec2 position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
}

void Rigidbody2D::Integrate(float dt, Vec2 gravity) {
    if (bodyType == RigidbodyType2D::Static) {
        hasMovePosition_ = hasMoveRotation_ = false;
        force_ = {};
        return;
    }
    Transform& t = transform();
    if (bodyType == RigidbodyType2D::Dynamic) {
        const float invMass = 1.0f / (mass > 0 ? mass : 1.0f);
        velocity += (gravity * gravityScale + force_ * invMass) * dt;
        // Dividing by 1 + dt * drag keeps the factor between 0 and 1, so even a huge drag can't
        // reverse the motion: drag 2 with dt 0.5 halves the velocity.
        if (drag > 0) velocity *= 1.0f / (1.0f + dt * drag);
        if (angularDrag > 0) angularVelocity *= 1.0f / (1.0f + dt * angularDrag);
    }
    force_ = {};

    // A pending move replaces only this step's displacement; the velocity survives and carries the
    // body on from there next step.
    if (hasMovePosition_) {
        t.SetPosition({movePosition_.x, movePosition_.y, t.position().z});
        hasMovePosition_ = false;
    } else if (velocity.x != 0 || velocity.y != 0) {
        t.SetPosition(t.position() + Vec3{velocity * dt});
    }

    if (hasMoveRotation_) {
        const Vec3 e = t.eulerAngles();
        t.SetEulerAngles({e.x, e.y, moveRotation_});
        hasMoveRotation_ = false;
    } else if (angularVelocity != 0) {
        // A turn about z adds to the local angle whatever the parents' angles are.
        Vec3 e = t.localEulerAngles();
        e.z = math::WrapAngle(e.z + angularVelocity * dt);
        t.SetLocalEulerAngles(e);
    }
}

}  // namespace rg
