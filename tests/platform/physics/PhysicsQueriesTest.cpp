/*
 * Checks which colliders a circle query finds and whether shapes meet exactly where their geometry
 * says. The fixture's builders set up the scenes; queries are compared by object name, shapes by
 * points or pairs just inside and just outside. Many of the misses lie within a turned box's
 * axis-aligned bounds, so a test of bounds alone would fail them. The last test carries the same
 * geometry through a fixed step to the contact journal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/PhysicsFixture.h"

using namespace rg;
using rgtest::Body;

namespace {

class PhysicsQueries : public rgtest::PhysicsTest {
protected:
    // Keeps the order of the query's result, so the comparisons below pin the order as well as the
    // members; they expect creation order.
    std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> out;
        for (Collider2D* c : found)
            out.push_back(c->gameObject().name());
        return out;
    }
};

TEST_F(PhysicsQueries, OverlapCircleAllFindsEnabledCollidersByTheirOwnObjectsTag) {
    Box("e1", {1, 0}, {1, 1}, false)->gameObject().SetTag("Enemy");                      // edge at 0.5
    Circle("far", {3, 0}, 0.5f, true)->gameObject().SetTag("Enemy");                     // edge at 2.5
    Circle("e3", {0, 1.2f}, 0.3f, true, Body::Kinematic)->gameObject().SetTag("Enemy");  // edge at 0.9
    Circle("boss", {-0.5f, 0}, 0.2f, false, Body::Dynamic)->gameObject().SetTag("Boss");
    // This circle and the next three lie right on the query's centre, so only their state can keep
    // them out: collider disabled, object inactive, object destroyed, body not simulated. No step
    // runs before the queries, so each change has to count at once.
    Circle("off", {0, 0}, 0.5f, true)->SetEnabled(false);
    world.Find("off")->SetTag("Enemy");
    Circle("hidden", {0, 0}, 0.5f, true)->gameObject().SetTag("Enemy");
    world.Find("hidden")->SetActive(false);
    Circle("gone", {0, 0}, 0.5f, true)->gameObject().SetTag("Enemy");
    world.Destroy(world.Find("gone"));
    Circle("frozen", {0, 0}, 0.5f, true, Body::Kinematic)->attachedRigidbody()->simulated = false;
    // The tag is matched on the collider's own object, not on its parent: the hit box is found as
    // Enemy although the object above it has no tag.
    GameObject* enemy = Object("enemy", {0, -0.5f});  // untagged; its hit box carries the tag
    Box("hitbox", {0, -0.5f}, {0.2f, 0.2f}, true, Body::None, enemy)->gameObject().SetTag("Enemy");

    const Vec2 at{0, 0};
    EXPECT_EQ(Names(world.physics().OverlapCircleAll(at, 1)),
              (std::vector<std::string>{"e1", "e3", "boss", "hitbox"}));
    EXPECT_EQ(Names(world.physics().OverlapCircleAll(at, 1, "Enemy")),
              (std::vector<std::string>{"e1", "e3", "hitbox"}));
    EXPECT_EQ(Names(world.physics().OverlapCircleAll(at, 1, "Boss")), (std::vector<std::string>{"boss"}));
    // Starts with two stale entries to show that a query replaces the list's contents. With radius
    // 0.2 nothing tagged Enemy is in reach, the nearest being the hit box at 0.4, so the list must
    // come back empty.
    std::vector<Collider2D*> reused{nullptr, nullptr};
    EXPECT_EQ(world.physics().OverlapCircleAll(at, 0.2f, reused, "Enemy"), 0u);
    EXPECT_TRUE(reused.empty());
    EXPECT_EQ(world.physics().OverlapCircleAll({3, 0}, 0.6f, reused, "Enemy"), 1u);
    EXPECT_EQ(Names(reused), (std::vector<std::string>{"far"}));
}

TEST_F(PhysicsQueries, QueriesSeeTransformsAsTheyAreNowNotAtTheLastStep) {
    CircleCollider2D* c = Circle("seed", {10, 0}, 0.5f, true);
    FixedSteps();
    // Moved after the step with no step following, so a query that relied on positions kept from
    // the step would still look near x 10.
    c->transform().SetPosition({0, 0});
    EXPECT_EQ(Names(world.physics().OverlapCircleAll({0, 0}, 0.1f)), (std::vector<std::string>{"seed"}));
}

TEST_F(PhysicsQueries, ShapesFollowTheTransformsPositionScaleAndRotation) {
    struct Case {
        const char* name;
        std::function<Collider2D*(PhysicsQueries&)> build;
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {"a box turned 45 degrees: the corner of its bounds is outside",
         [](PhysicsQueries& t) {
             // Along the turned long axis the inside point is 0.85 from the centre, under the half
             // length of 1. The outside point is 1.27 along the short axis, past the half width of
             // 0.5, yet within the bounds, which reach 1.06.
             BoxCollider2D* b = t.Box("b", {0, 0}, {2, 1}, false);
             b->transform().SetEulerAngles({0, 0, 45});
             return b;
         },
         {0.6f, 0.6f},
         {0.9f, -0.9f}},
        {"a box with an offset under a parent scaled along x",
         [](PhysicsQueries& t) {
             GameObject* p = t.Object("p", {0, 0});
             p->transform().SetLocalScale({2, 1, 1});
             BoxCollider2D* b = t.Box("b", {0, 0}, {1, 1}, false, Body::None, p);
             b->offset = {1, 0};  // spans x 1..3 in the world
             return b;
         },
         {2.8f, 0.4f},
         {0.8f, 0}},
        {"a circle takes the larger of the two scales",
         [](PhysicsQueries& t) {
             // The radius becomes 0.5 * 3 = 1.5 in every direction, so the points at 1.4 and 1.6
             // along x straddle the edge although x itself is not scaled.
             CircleCollider2D* c = t.Circle("c", {0, 0}, 0.5f, false);
             c->transform().SetLocalScale({1, 3, 1});
             return c;
         },
         {1.4f, 0},
         {1.6f, 0}},
        {"a child offset turned by its parent's rotation",
         [](PhysicsQueries& t) {
             // The quarter turn carries the offset (1, 0) to (0, 1), which puts the box at (5, 1);
             // the outside point is where it would be unturned.
             GameObject* p = t.Object("p", {5, 0});
             p->transform().SetEulerAngles({0, 0, 90});
             BoxCollider2D* b = t.Box("b", {5, 0}, {0.5f, 0.5f}, false, Body::None, p);
             b->offset = {1, 0};
             return b;
         },
         {5, 1},
         {6, 0}},
        {"a parent mirrored by a half turn about y",
         [](PhysicsQueries& t) {
             GameObject* p = t.Object("p", {0, 0});
             p->transform().SetEulerAngles({0, 180, 0});
             CircleCollider2D* c = t.Circle("c", {0, 0}, 0.3f, false, Body::None, p);
             c->offset = {1, 0};
             return c;
         },
         {-1, 0},
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider2D* collider = c.build(*this);
        EXPECT_TRUE(collider->OverlapPoint(c.inside));
        EXPECT_FALSE(collider->OverlapPoint(c.outside));
        EXPECT_EQ(world.physics().OverlapCircleAll(c.inside, 0.01f).size(), 1u);
        EXPECT_TRUE(world.physics().OverlapCircleAll(c.outside, 0.01f).empty());
        // Clears the case's objects, since the next case expects exactly one hit and a leftover
        // collider could add another.
        world.ResetScene();
        world.Step(0.001f);
    }
}

TEST(PhysicsShapes, TurnedBoxesAndCirclesOverlapOnlyWhereTheyReallyMeet) {
    auto turned = [](Vec2 at, float degrees, Vec2 size) {
        const float r = degrees * 3.14159265f / 180;
        Pose2D pose{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), at};
        return Shape2D::Box(pose, {0, 0}, size);
    };
    struct Case {
        const char* name;
        Shape2D a, b;
        bool overlap;
    };
    // A unit box turned 45 degrees reaches 0.707 along the axes but only 0.5 along the diagonals.
    // The first pair's centres are 1.84 apart on a diagonal, more than 0.5 + 0.5, so they miss
    // although their bounds overlap from 0.593 to 0.707. Exact touching counts as overlap, as the
    // upright boxes sharing an edge show.
    const Case cases[] = {
        {"diamonds whose bounds meet but whose edges do not", turned({0, 0}, 45, {1, 1}),
         turned({1.3f, 1.3f}, 45, {1, 1}), false},
        {"diamonds corner in edge", turned({0, 0}, 45, {1, 1}), turned({1.2f, 0}, 45, {1, 1}), true},
        {"a diamond and an upright box beside its tip", turned({0, 0}, 45, {1, 1}),
         Shape2D::Box({}, {0.6f, 0.6f}, {0.3f, 0.3f}), false},
        {"a circle in the empty corner of a diamond's bounds", turned({0, 0}, 45, {1, 1}),
         Shape2D::Circle({0.6f, 0.6f}, 0.15f), false},
        {"a circle touching a diamond's edge", turned({0, 0}, 45, {1, 1}),
         Shape2D::Circle({0.45f, 0.45f}, 0.2f), true},
        {"upright boxes sharing an edge", Shape2D::Box({}, {0, 0}, {1, 1}), Shape2D::Box({}, {1, 0}, {1, 1}),
         true},
        {"circles apart", Shape2D::Circle({0, 0}, 0.5f), Shape2D::Circle({1.01f, 0}, 0.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked both ways round, because the answer must not depend on which shape is the caller.
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap);
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap);
    }
}

TEST_F(PhysicsQueries, ATurnedBoxReportsContactOnlyOnceItsEdgeIsReached) {
    BoxCollider2D* gate = Box("gate", {0, 0}, {1, 1}, true);
    gate->transform().SetEulerAngles({0, 0, 45});  // a diamond reaching x 0.707
    // The centre is 0.85 out along the diagonal and the diamond's edge is at 0.5, so the gap of
    // 0.35 is more than the radius of 0.1. At (0.3, 0.3) the centre is 0.42 out and thus inside.
    CircleCollider2D* bullet = Circle("bullet", {0.6f, 0.6f}, 0.1f, false, Body::Kinematic);
    FixedSteps();
    EXPECT_EQ(Take(), rgtest::Journal{}) << "inside the bounds, outside the diamond";
    bullet->transform().SetPosition({0.3f, 0.3f});
    FixedSteps();
    EXPECT_EQ(Take(), (rgtest::Journal{"gate+bullet", "bullet+gate"}));
}

}  // namespace
