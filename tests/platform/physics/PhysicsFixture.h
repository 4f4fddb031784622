/*
 * Gives physics tests a world of named objects whose trigger contacts end up as text in one
 * journal. Circle and Box both go through Object for the GameObject and its optional body, then
 * add the collider and a ContactProbe that writes to the journal held by the test. FixedSteps
 * advances the world, after which a test reads the journal directly or empties it with Take.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/World.h"

namespace rgtest {

using Journal = std::vector<std::string>;

// Writes "<own object>+<other object>" on enter and "<own object>-<other object>" on exit, then runs the
// optional reaction.
class ContactProbe : public rg::Component {
public:
    explicit ContactProbe(Journal* journal_) : journal(journal_) {}
    Journal* journal;
    std::function<void(rg::Collider2D&)> onEnter, onExit;
    // Each probed side writes its own entry, so one contact between two probed objects can give
    // two, such as gate+bullet and bullet+gate. The entry goes in before the reaction runs, so
    // whatever the reaction causes is written after it.
    void OnTriggerEnter2D(rg::Collider2D& other) override {
        journal->push_back(gameObject().name() + "+" + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(rg::Collider2D& other) override {
        journal->push_back(gameObject().name() + "-" + other.gameObject().name());
        if (onExit) onExit(other);
    }
};

enum class Body { None, Kinematic, Dynamic, Static };

class PhysicsTest : public ::testing::Test {
public:                                     // open to the case tables' builders
    static constexpr float kFixed = 0.02f;  // one World::Step of this runs exactly one fixed step

    rg::World world;
    Journal journal;

    // `at` is a place in the world even under a parent: the object is created under the parent
    // first, and SetPosition then sets where it stands.
    rg::GameObject* Object(const std::string& name, rg::Vec2 at, Body body = Body::None,
                           rg::GameObject* parent = nullptr) {
        rg::GameObject* o = world.CreateObject(name, parent ? &parent->transform() : nullptr);
        o->transform().SetPosition(at);
        if (body != Body::None) {
            auto* rb = o->AddComponent<rg::Rigidbody2D>();
            rb->bodyType = body == Body::Kinematic ? rg::RigidbodyType2D::Kinematic
                           : body == Body::Dynamic ? rg::RigidbodyType2D::Dynamic
                                                   : rg::RigidbodyType2D::Static;
            // Without gravity a Dynamic body is not pulled away from where the test put it.
            rb->gravityScale = 0;
        }
        return o;
    }
    ContactProbe* Probe(rg::GameObject* o) { return o->AddComponent<ContactProbe>(&journal); }

    // An object with a circle collider and a probe.
    rg::CircleCollider2D* Circle(const std::string& name, rg::Vec2 at, float radius, bool trigger,
                                 Body body = Body::None, rg::GameObject* parent = nullptr) {
        rg::GameObject* o = Object(name, at, body, parent);
        auto* c = o->AddComponent<rg::CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        Probe(o);
        return c;
    }
    rg::BoxCollider2D* Box(const std::string& name, rg::Vec2 at, rg::Vec2 size, bool trigger,
                           Body body = Body::None, rg::GameObject* parent = nullptr) {
        rg::GameObject* o = Object(name, at, body, parent);
        auto* c = o->AddComponent<rg::BoxCollider2D>();
        c->size = size;
        c->isTrigger = trigger;
        Probe(o);
        return c;
    }

    void FixedSteps(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(kFixed);
    }
    // Returns what was written since the last call.
    Journal Take() {
        // Swapping with an empty list hands the entries over and leaves the journal empty for the
        // next call.
        Journal out;
        out.swap(journal);
        return out;
    }
};

}  // namespace rgtest
