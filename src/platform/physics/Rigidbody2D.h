#pragma once
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/world/Component.h"

namespace rg {

class PhysicsWorld;

enum class RigidbodyType2D : uint8_t {
    Dynamic,    // gravity, forces, drag and velocity
    Kinematic,  // moves by its velocity only
    Static,     // never moves
};

enum class ForceMode2D : uint8_t {
    Force,    // applied over the next physics step (scaled by the step and the mass)
    Impulse,  // changes the velocity at once by impulse / mass
};

// A body moving its object. Each physics step integrates the velocity (gravity and forces first, then
// drag) and then the position, written to the transform's world position; the angular velocity turns the
// transform about z. There is no collision response: the game only uses trigger contacts.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    // What each step reads comes first, through the private part's flags and pending moves, so that a
    // step costs a body one cache line beside the one its base class starts.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;  // false: neither moved nor reporting contacts (its colliders drop out)
    Vec2 velocity{};
    float angularVelocity = 0;  // degrees per second, counter-clockwise
    float gravityScale = 1;
    float mass = 1;
    float drag = 0;  // linear damping per second
    float angularDrag = 0.05f;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    Vec2 position() const;
    float rotation() const;  // world angle about z, degrees

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` during the next physics step (instead of its velocity's move).
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void Integrate(float dt, Vec2 gravity);

    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    bool registered_ = false;
    uint32_t serial_ = 0;
    Vec2 force_{};
    Vec2 movePosition_{};
    float moveRotation_ = 0;
    PhysicsWorld* physics_ = nullptr;  // set while registered
};

}  // namespace rg
