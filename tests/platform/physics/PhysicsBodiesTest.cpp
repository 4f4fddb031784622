/*
 * Drives bodies through the fixture's world and compares their position, velocity and rotation
 * with values worked out by hand. Make builds a body from a type, a start and a velocity; a test
 * then changes it, runs fixed steps and reads the state back. Expected values count whole steps of
 * kFixed, which is 0.02 s since 50 steps make one second, and a step moves a body with the
 * velocity it has just updated. The last test adds colliders and reads the contact journal
 * instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PhysicsFixture.h"

using namespace rg;
using rgtest::Body;
using rgtest::Journal;

namespace {

class PhysicsBodies : public rgtest::PhysicsTest {
protected:
    // No step runs between creating the object and filling in the body's fields, so the first step
    // already sees all of them.
    Rigidbody2D* Make(RigidbodyType2D type, Vec2 at, Vec2 velocity, float gravityScale = 1) {
        GameObject* o = world.CreateObject("body");
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = type;
        rb->velocity = velocity;
        rb->gravityScale = gravityScale;
        return rb;
    }
};

TEST_F(PhysicsBodies, ADynamicBodyFollowsTheExplicitEulerGravityArc) {
    const Vec2 v0{3, 4};
    const float scale = 2, dt = kFixed, g = PhysicsWorld::kGravity * scale;
    Rigidbody2D* rb = Make(RigidbodyType2D::Dynamic, {1, 10}, v0, scale);
    for (int n = 1; n <= 40; ++n) {
        FixedSteps();
        // Velocity first, then position with the new velocity.
        const float vy = v0.y + g * dt * n;
        // Step k adds g * dt * dt * k to the height, and 1 + 2 + ... + n is n * (n + 1) / 2. After
        // two steps gravity has contributed 3 * g * dt * dt, where the continuous arc would give
        // 2.
        const float y = 10 + v0.y * dt * n + g * dt * dt * n * (n + 1) / 2.0f;
        ASSERT_NEAR(rb->velocity.y, vy, 1e-4f) << "step " << n;
        ASSERT_NEAR(rb->position().y, y, 1e-3f) << "step " << n;
        ASSERT_NEAR(rb->position().x, 1 + v0.x * dt * n, 1e-3f) << "step " << n;
    }
    // Forty steps must carry the body over the top, or the loop would have checked the rising half
    // alone.
    EXPECT_LT(rb->velocity.y, 0) << "past the top of the arc";
}

TEST_F(PhysicsBodies, KinematicAndStaticBodiesIgnoreGravityAndForces) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        Vec2 expectedAfterOneSecond;
    };
    const Case cases[] = {
        {"kinematic moves by its velocity only", RigidbodyType2D::Kinematic, {2 + 7, -1 - 2}},
        {"static never moves", RigidbodyType2D::Static, {2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody2D* rb = Make(c.type, {2, -1}, {7, -2}, 3);
        rb->AddForce({100, 100});
        rb->AddForce({100, 100}, ForceMode2D::Impulse);
        const double start = world.time().fixedTime();
        for (int i = 0; i < 60; ++i)
            world.Step(1.0f / 60);  // 1/60 s frames: 0 or 1 fixed step each
        // A frame is shorter than a fixed step, so the simulated time is confirmed before the
        // positions are judged: 60 frames of 1/60 s should hold 50 steps. The cases share one
        // world, hence the difference from start.
        ASSERT_NEAR(world.time().fixedTime() - start, 1.0, 1e-4);
        EXPECT_NEAR(rb->position().x, c.expectedAfterOneSecond.x, 1e-3f);
        EXPECT_NEAR(rb->position().y, c.expectedAfterOneSecond.y, 1e-3f);
        world.Destroy(&rb->gameObject());
    }
}

TEST_F(PhysicsBodies, ForcesImpulsesAndDragChangeADynamicBodysVelocity) {
    struct Case {
        const char* name;
        float mass, drag;
        std::function<void(Rigidbody2D&)> push;
        Vec2 velocityAfterOneStep;
    };
    const float dt = kFixed;
    // With dt at 0.02 the force gives 10 / 2 * 0.02 = 0.1, the impulse gives 8 / 4 = 2 and 4 / 4 =
    // 1 with no dt in it, and drag divides the velocity: 6 / (1 + 0.1) = 5.45.
    const Case cases[] = {
        {"a force acts over one step, divided by the mass",
         2,
         0,
         [](Rigidbody2D& rb) {
             rb.AddForce({10, 0});
         },
         {10 / 2.0f * dt, 0}},
        {"an impulse acts at once, divided by the mass",
         4,
         0,
         [](Rigidbody2D& rb) {
             rb.AddForce({8, 4}, ForceMode2D::Impulse);
             EXPECT_EQ(rb.velocity, (Vec2{2, 1}));
         },
         {2, 1}},
        {"drag damps the velocity",
         1,
         5,
         [](Rigidbody2D& rb) {
             rb.velocity = {6, 0};
         },
         {6 / (1 + dt * 5), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody2D* rb = Make(RigidbodyType2D::Dynamic, {0, 0}, {0, 0}, 0);
        rb->mass = c.mass;
        rb->drag = c.drag;
        c.push(*rb);
        FixedSteps();
        EXPECT_NEAR(rb->velocity.x, c.velocityAfterOneStep.x, 1e-5f);
        EXPECT_NEAR(rb->velocity.y, c.velocityAfterOneStep.y, 1e-5f);
        EXPECT_NEAR(rb->position().x, c.velocityAfterOneStep.x * dt, 1e-5f);
        const Vec2 v = rb->velocity;
        // Drag is cleared so that nothing is left to change the velocity in the second step; a
        // force kept beyond its own step would show up here.
        rb->drag = 0;
        FixedSteps();
        EXPECT_NEAR(rb->velocity.x, v.x, 1e-5f) << "a force lasts one step only";
        world.Destroy(&rb->gameObject());
    }
}

TEST_F(PhysicsBodies, AngularVelocityTurnsTheTransformAboutZ) {
    Rigidbody2D* rb = Make(RigidbodyType2D::Kinematic, {0, 0}, {0, 0});
    rb->angularVelocity = 90;
    FixedSteps(50);  // one second
    EXPECT_NEAR(rb->rotation(), 90, 1e-2f);
    EXPECT_NEAR(rb->transform().right().y, 1, 1e-4f);
}

TEST_F(PhysicsBodies, MovePositionPlacesTheBodyAtTheNextStep) {
    Rigidbody2D* rb = Make(RigidbodyType2D::Kinematic, {0, 0}, {1, 0});
    // The move waits for the step and takes the place of that step's velocity: x lands on 5, not
    // 5.02, and reaches 5.02 one step later.
    rb->MovePosition({5, 5});
    EXPECT_EQ(rb->position(), (Vec2{0, 0}));
    FixedSteps();
    EXPECT_EQ(rb->position(), (Vec2{5, 5}));
    FixedSteps();
    EXPECT_NEAR(rb->position().x, 5 + kFixed, 1e-5f) << "then its velocity again";
}

TEST_F(PhysicsBodies, ANonSimulatedOrDisabledBodyStaysPut) {
    Rigidbody2D* paused = Make(RigidbodyType2D::Kinematic, {0, 0}, {1, 0});
    paused->simulated = false;
    Rigidbody2D* disabled = Make(RigidbodyType2D::Kinematic, {0, 0}, {1, 0});
    disabled->SetEnabled(false);
    FixedSteps(5);
    EXPECT_EQ(paused->position(), (Vec2{0, 0}));
    EXPECT_EQ(disabled->position(), (Vec2{0, 0}));
}

TEST_F(PhysicsBodies, BodiesTurnedOffAndOnBetweenStepsMoveInEveryStepTheyAreOnAndNoOther) {
    constexpr int kBodies = 4;
    Rigidbody2D* bodies[kBodies];
    for (auto& b : bodies)
        b = Make(RigidbodyType2D::Kinematic, {0, 0}, {1, 0});
    // Before each step, the bodies switched (in that order; one switched twice is back as it was).
    const std::vector<std::vector<int>> switches = {
        {}, {1}, {3, 0}, {1, 1}, {0, 2, 3}, {2, 2, 1}, {}, {0, 1, 2, 3}, {3},
    };
    // Counts the steps each body was on for. All start on, and the table works out to 5, 3, 6 and
    // 6 steps, so body 1 ends at x = 0.06 and bodies 2 and 3 at 0.12.
    int stepsOn[kBodies] = {};
    for (const auto& before : switches) {
        for (int i : before)
            bodies[i]->SetEnabled(!bodies[i]->enabled());
        FixedSteps();
        for (int i = 0; i < kBodies; ++i)
            if (bodies[i]->enabled()) ++stepsOn[i];
    }
    for (int i = 0; i < kBodies; ++i)
        EXPECT_NEAR(bodies[i]->position().x, stepsOn[i] * kFixed, 1e-5f) << "body " << i;
}

TEST_F(PhysicsBodies, ABodyOnAParentCarriesItsChildCollidersIntoContact) {
    GameObject* enemy = Object("enemy", {-3, 0}, Body::Kinematic);
    enemy->GetComponent<Rigidbody2D>()->velocity = {10, 0};
    // The hit box has no body of its own: it travels with the enemy and pairs with the body-less
    // trigger through the enemy's body. The enemy was given no probe, so only two lines are
    // expected.
    Box("hitbox", {-3, 1}, {0.5f, 0.5f}, false, Body::None, enemy);
    Circle("train", {0, 1}, 0.3f, true);
    int step = 0;
    // The limit ends the loop if no contact ever comes. At step 12 the hit box's edge is at -0.35,
    // still short of the circle.
    while (journal.empty() && step < 50) {
        FixedSteps();
        ++step;
    }
    EXPECT_EQ(Take(), (Journal{"hitbox+train", "train+hitbox"}));
    // The hit box's right edge, -3 + 0.2 n + 0.25, first reaches the circle's left edge, -0.3, at n = 13.
    EXPECT_EQ(step, 13);
}

}  // namespace
