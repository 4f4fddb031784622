/*
 * Checks which collider pairs touch, who is told, in what order and at what moment. Probes write
 * each event to a journal as listener, sign, other: "a+b" means a heard b enter and "a-b" means a
 * heard it leave. Tests place colliders, run fixed steps and compare the whole journal, so a
 * missing, extra or misplaced line fails; Take also empties it, and a later Take shows only what
 * is new. Enters come out of a fixed step, while exits also come at once when a collider is
 * switched off, or at the end of the frame when it is destroyed. The later tests change the world
 * from inside the handlers, where a side that never heard an enter must not hear the exit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/PhysicsFixture.h"

using namespace rg;
using rgtest::Body;
using rgtest::ContactProbe;
using rgtest::Journal;

namespace {

class PhysicsContacts : public rgtest::PhysicsTest {};

TEST_F(PhysicsContacts, AMovingBulletEntersOnceWhenItStartsToOverlapAndExitsOnceWhenItStops) {
    BoxCollider2D* zone = Box("zone", {0, 0}, {1, 1}, true);
    CircleCollider2D* bullet = Circle("bullet", {-2, 0}, 0.1f, true, Body::Kinematic);
    bullet->attachedRigidbody()->velocity = {5, 0};

    int enteredAt = -1, exitedAt = -1;
    // The bullet covers 5 * 0.02 = 0.1 per step, so 60 steps take it from -2 to 4, through the
    // zone and well out of the other side.
    for (int step = 1; step <= 60; ++step) {
        FixedSteps();
        const float x = bullet->transform().position().x;
        // Both centres are at the same height, so the test is one-dimensional: half the box, 0.5,
        // plus the radius, 0.1. Edges that just meet count as overlapping.
        const bool overlapping = std::fabs(x) <= 0.6f;
        EXPECT_EQ(world.physics().IsTouching(*zone, *bullet), overlapping) << "step " << step << " x " << x;
        for (const std::string& e : Take()) {
            if (e == "zone+bullet" || e == "bullet+zone") {
                // The first line to arrive fixes the step; the other side's line must name the
                // same one, and an enter in a later step fails the comparison.
                if (enteredAt < 0) enteredAt = step;
                EXPECT_EQ(enteredAt, step) << e << " reported twice";
                EXPECT_TRUE(overlapping) << e;
            } else if (e == "zone-bullet" || e == "bullet-zone") {
                if (exitedAt < 0) exitedAt = step;
                EXPECT_EQ(exitedAt, step) << e << " reported twice";
                EXPECT_FALSE(overlapping) << e;
            } else {
                ADD_FAILURE() << "unexpected " << e;
            }
        }
    }
    // The loop judges just the events that arrive, so these two lines make sure that an enter and
    // a later exit did arrive.
    EXPECT_GT(enteredAt, 0);
    EXPECT_GT(exitedAt, enteredAt);
}

TEST_F(PhysicsContacts, BothSidesHearEachEventWithTheOtherColliderInRegistrationOrder) {
    Box("zone", {0, 0}, {1, 1}, true);
    CircleCollider2D* bullet = Circle("bullet", {0, 0}, 0.1f, false, Body::Kinematic);
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone+bullet", "bullet+zone"}));
    bullet->transform().SetPosition({3, 0});
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone-bullet", "bullet-zone"}));
    // Staying apart is silent, just as the jump to x = 3 produced one exit per side and nothing
    // more.
    FixedSteps(3);
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(PhysicsContacts, APairReportsOnlyWithATriggerAndABody) {
    struct Case {
        const char* name;
        bool triggerA;
        Body bodyA;
        bool triggerB;
        Body bodyB;
        bool reports;
    };
    // The table spells out the rule: at least one of the two is a trigger and at least one has a
    // body. The body may be of any type, even static, and may sit on either side.
    const Case cases[] = {
        {"two triggers without bodies", true, Body::None, true, Body::None, false},
        {"a trigger and a solid without bodies", true, Body::None, false, Body::None, false},
        {"two solids on bodies", false, Body::Kinematic, false, Body::Dynamic, false},
        {"a resting trigger and a solid on a kinematic body", true, Body::None, false, Body::Kinematic, true},
        {"a solid and a trigger on a dynamic body", false, Body::None, true, Body::Dynamic, true},
        {"a trigger on a static body and a solid without one", true, Body::Static, false, Body::None, true},
        {"two triggers on kinematic bodies", true, Body::Kinematic, true, Body::Kinematic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own world and journal, so colliders left by an earlier case cannot add
        // pairs.
        World local;
        Journal j;
        auto make = [&](const char* name, bool trigger, Body body) {
            GameObject* o = local.CreateObject(name);
            if (body != Body::None) {
                auto* rb = o->AddComponent<Rigidbody2D>();
                // Without this a dynamic body would start to fall during the step; both circles
                // are meant to stay at the origin, fully overlapping.
                rb->gravityScale = 0;
                rb->bodyType = body == Body::Kinematic ? RigidbodyType2D::Kinematic
                               : body == Body::Static  ? RigidbodyType2D::Static
                                                       : RigidbodyType2D::Dynamic;
            }
            auto* col = o->AddComponent<CircleCollider2D>();
            col->isTrigger = trigger;
            o->AddComponent<ContactProbe>(&j);
            return col;
        };
        CircleCollider2D* a = make("a", c.triggerA, c.bodyA);
        CircleCollider2D* b = make("b", c.triggerB, c.bodyB);
        local.Step(kFixed);
        // A pair that does not qualify is not counted as touching either, although the shapes
        // overlap.
        EXPECT_EQ(local.physics().IsTouching(*a, *b), c.reports);
        EXPECT_EQ(j, c.reports ? (Journal{"a+b", "b+a"}) : Journal{});
    }
}

TEST_F(PhysicsContacts, TwoCollidersOfOneBodyNeverPair) {
    CircleCollider2D* hull = Circle("train", {0, 0}, 1, true, Body::Kinematic);
    // The cabin is a child of the train and has no body, so it belongs to the train's body. The
    // two circles overlap and both are triggers, which would otherwise be enough for a pair.
    CircleCollider2D* cabin = Circle("cabin", {0.5f, 0}, 1, true, Body::None, &hull->gameObject());
    Circle("crate", {0.2f, 0}, 0.3f, false);
    FixedSteps();
    EXPECT_FALSE(world.physics().IsTouching(*hull, *cabin));
    // The crate (no body) pairs with both; the cabin's report also reaches the train, which carries its body.
    EXPECT_EQ(Take(), (Journal{"train+crate", "crate+train", "cabin+crate", "train+crate", "crate+cabin"}));
}

// Layers told not to meet never pair, in either order; the others still do, and a pair that is touching
// when its layers stop meeting exits at the next step.
TEST_F(PhysicsContacts, LayersThatDoNotMeetNeverPair) {
    CircleCollider2D* a = Circle("a", {0, 0}, 0.5f, true, Body::Kinematic);
    CircleCollider2D* b = Circle("b", {0.2f, 0}, 0.5f, true, Body::Kinematic);
    CircleCollider2D* c = Circle("c", {-0.2f, 0}, 0.5f, true, Body::Kinematic);
    // The layers change after the colliders exist but before their first step. c stays on layer 0,
    // and the three circles overlap one another: the widest gap, b to c, is 0.4 against radii that
    // add up to 1.
    a->gameObject().SetLayer(8);
    b->gameObject().SetLayer(8);
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"a+b", "b+a", "a+c", "c+a", "b+c", "c+b"}));
    // Only a and b are both on layer 8, so theirs is the one contact to end; c still touches both.
    world.physics().IgnoreLayerCollision(8, 8);
    EXPECT_TRUE(world.physics().GetIgnoreLayerCollision(8, 8));
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"a-b", "b-a"}));
    world.physics().IgnoreLayerCollision(0, 8);
    EXPECT_TRUE(world.physics().GetIgnoreLayerCollision(8, 0)) << "the matrix is symmetric";
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"a-c", "c-a", "b-c", "c-b"}));
    EXPECT_FALSE(world.physics().IsTouching(*a, *c));
    // Lifting the ban with the layers in the other order brings back the pairs with c. The ban of
    // layer 8 against itself still holds, so a and b do not enter again.
    world.physics().IgnoreLayerCollision(8, 0, false);
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"a+c", "c+a", "b+c", "c+b"}));
}

TEST_F(PhysicsContacts, ATriggerOnAChildOfABodyReportsToTheChildAndToTheBodyObject) {
    GameObject* enemy = Object("enemy", {0, 0}, Body::Kinematic);
    Probe(enemy);
    BoxCollider2D* hitbox = Box("hitbox", {0, 0.5f}, {1, 1}, true, Body::None, enemy);
    hitbox->gameObject().SetTag("Enemy");
    Box("wall", {0, 0.5f}, {0.2f, 3}, false);  // no body: pairs only through the enemy's body

    std::vector<std::string> othersSeenByEnemy;
    // The hook checks what the body's object is handed: the wall, which is the other collider, and
    // not its own child's hit box.
    enemy->GetComponent<ContactProbe>()->onEnter = [&](Collider2D& other) {
        othersSeenByEnemy.push_back(other.gameObject().name());
    };
    FixedSteps();
    // The child's object hears first, then the object that carries its body, then the other side.
    // The enemy has no collider of its own and hears the wall only through the child.
    EXPECT_EQ(Take(), (Journal{"hitbox+wall", "enemy+wall", "wall+hitbox"}));
    EXPECT_EQ(othersSeenByEnemy, (std::vector<std::string>{"wall"}));
    EXPECT_EQ(hitbox->attachedRigidbody(), enemy->GetComponent<Rigidbody2D>());

    enemy->transform().SetPosition({5, 0});  // the body's object moves its child
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"hitbox-wall", "enemy-wall", "wall-hitbox"}));
}

TEST_F(PhysicsContacts, EveryWayOfLeavingReportsOneExitToBothSidesAtThatMoment) {
    struct Case {
        const char* name;
        // Ends the contact in one particular way. It gets all three objects because the hit box
        // can also go through its parent.
        std::function<void(World&, GameObject& bullet, GameObject& enemy, GameObject& hitbox)> leave;
        bool atFrameEnd;  // destruction waits for the end of the frame
        // False where something was destroyed, as there is then nothing to switch on again.
        bool canComeBack;
    };
    const Case cases[] = {
        {"bullet collider disabled",
         [](World&, GameObject& b, GameObject&, GameObject&) {
             b.GetComponent<Collider2D>()->SetEnabled(false);
         },
         false, true},
        {"bullet deactivated", [](World&, GameObject& b, GameObject&, GameObject&) { b.SetActive(false); },
         false, true},
        {"hit box collider disabled",
         [](World&, GameObject&, GameObject&, GameObject& h) {
             h.GetComponent<Collider2D>()->SetEnabled(false);
         },
         false, true},
        {"hit box deactivated", [](World&, GameObject&, GameObject&, GameObject& h) { h.SetActive(false); },
         false, true},
        {"enemy (the hit box's parent) deactivated",
         [](World&, GameObject&, GameObject& e, GameObject&) { e.SetActive(false); }, false, true},
        {"bullet destroyed", [](World& w, GameObject& b, GameObject&, GameObject&) { w.Destroy(&b); }, true,
         false},
        {"enemy destroyed", [](World& w, GameObject&, GameObject& e, GameObject&) { w.Destroy(&e); }, true,
         false},
        {"hit box collider component destroyed",
         [](World& w, GameObject&, GameObject&, GameObject& h) { w.Destroy(h.GetComponent<Collider2D>()); },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Journal j;
        GameObject* bullet = w.CreateObject("bullet");
        bullet->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        bullet->AddComponent<CircleCollider2D>()->isTrigger = true;
        bullet->AddComponent<ContactProbe>(&j);
        GameObject* enemy = w.CreateObject("enemy");
        enemy->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        enemy->AddComponent<ContactProbe>(&j);
        GameObject* hitbox = w.CreateObject("hitbox", &enemy->transform());
        hitbox->AddComponent<BoxCollider2D>();
        hitbox->AddComponent<ContactProbe>(&j);
        w.Step(kFixed);
        // The same starting contact is required in every case; without it the exits below would
        // prove nothing. The enemy hears it as the owner of the hit box's body.
        ASSERT_EQ(j, (Journal{"bullet+hitbox", "hitbox+bullet", "enemy+bullet"}));
        j.clear();

        c.leave(w, *bullet, *enemy, *hitbox);
        if (c.atFrameEnd) {
            EXPECT_EQ(j, Journal{}) << "reported before the end of the frame";
            // Ends a frame so that the destruction takes effect. At 0.001 s it is too short to
            // make up a fixed step by itself, so the exit comes from the end of the frame.
            w.Step(0.001f);
        }
        EXPECT_EQ(j, (Journal{"bullet-hitbox", "hitbox-bullet", "enemy-bullet"}));
        j.clear();
        // Two more steps would show an exit that was reported when the collider left and then
        // found again by the step's own comparison.
        w.Step(kFixed);
        w.Step(kFixed);
        EXPECT_EQ(j, Journal{}) << "a second exit";
        EXPECT_EQ(w.physics().touchingCount(), 0u);

        if (!c.canComeBack) continue;
        // Undoes whatever the case switched off; for the other objects the calls change nothing.
        // The bullet is still listed first afterwards, even when it was the one that left, so a
        // collider keeps its place in the order while it is off.
        bullet->SetActive(true);
        enemy->SetActive(true);
        hitbox->SetActive(true);
        bullet->GetComponent<Collider2D>()->SetEnabled(true);
        hitbox->GetComponent<Collider2D>()->SetEnabled(true);
        w.Step(kFixed);
        EXPECT_EQ(j, (Journal{"bullet+hitbox", "hitbox+bullet", "enemy+bullet"})) << "back again";
    }
}

TEST_F(PhysicsContacts, ExitsComeBeforeEntersAndEachInRegistrationOrder) {
    // The names are out of alphabetical order on purpose: the journal must follow the order of
    // creation, z3, z1, z2, and not the names.
    Box("z3", {0, 0}, {1, 1}, true);
    Box("z1", {0, 0}, {1, 1}, true);
    Box("z2", {0, 0}, {1, 1}, true);
    Box("far", {10, 0}, {1, 1}, true);
    CircleCollider2D* bullet = Circle("bullet", {0, 0}, 0.1f, false, Body::Kinematic);
    FixedSteps();
    EXPECT_EQ(Take(),
              (Journal{"z3+bullet", "bullet+z3", "z1+bullet", "bullet+z1", "z2+bullet", "bullet+z2"}));
    // One jump leaves three zones and reaches a fourth, so a single step has both kinds of event
    // to report and must finish the exits first.
    bullet->transform().SetPosition({10, 0});
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"z3-bullet", "bullet-z3", "z1-bullet", "bullet-z1", "z2-bullet", "bullet-z2",
                               "far+bullet", "bullet+far"}));
}

TEST_F(PhysicsContacts, AReEnabledColliderEntersAgain) {
    CircleCollider2D* zone = Circle("zone", {0, 0}, 1, true);
    Circle("bullet", {0, 0}, 0.1f, false, Body::Kinematic);
    FixedSteps();
    Take();
    // No step runs between the two calls. Switching off reports the exit at once, while the enter
    // waits for the next step even though the collider is already back on.
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"zone-bullet", "bullet-zone"}));
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone+bullet", "bullet+zone"}));
}

TEST_F(PhysicsContacts, ABodyThatStopsBeingSimulatedLeavesItsContacts) {
    Circle("zone", {0, 0}, 1, true);
    CircleCollider2D* bullet = Circle("bullet", {0, 0}, 0.1f, false, Body::Kinematic);
    // The body is kept in a local because the test goes on using it while it is not simulated and
    // after it is disabled.
    Rigidbody2D* body = bullet->attachedRigidbody();
    FixedSteps();
    Take();
    // This takes the bullet out of contact altogether. Disabling the body, further down, has the
    // same result for another reason: the collider stays but neither side then has a body.
    body->simulated = false;
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone-bullet", "bullet-zone"}));
    body->simulated = true;
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone+bullet", "bullet+zone"}));
    // Without its body the bullet no longer qualifies against the body-less zone.
    body->SetEnabled(false);
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone-bullet", "bullet-zone"}));
}

TEST_F(PhysicsContacts, ReParentingUnderABodyIsPickedUpAtTheNextStep) {
    Circle("zone", {0, 0}, 1, true);
    GameObject* carrier = Object("carrier", {5, 0}, Body::Kinematic);
    CircleCollider2D* crate = Circle("crate", {0, 0}, 0.2f, false);
    FixedSteps();
    EXPECT_EQ(Take(), Journal{});
    // The second argument keeps the crate at the origin in world space. Had it kept its local
    // position instead, it would have jumped to the carrier at x = 5, out of the zone's reach.
    crate->transform().SetParent(&carrier->transform(), true);
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone+crate", "crate+zone"}));
    crate->transform().SetParent(nullptr, true);
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone-crate", "crate-zone"}));
}

TEST_F(PhysicsContacts, ABodyComingOrGoingOnAnyAncestorIsPickedUpAtTheNextStep) {
    Circle("zone", {0, 0}, 1, true);
    GameObject* carrier = Object("carrier", {0, 0});
    GameObject* frame = Object("frame", {0, 0}, Body::None, carrier);
    // The crate is two levels below the carrier, with a body-less frame between them, so a body
    // added at the top has to be found past the direct parent.
    Circle("crate", {0, 0}, 0.2f, false, Body::None, frame);
    // Bodies elsewhere keep coming and going, as pooled bullets do.
    GameObject* bystander = Object("bystander", {30, 0}, Body::Kinematic);
    // Each step also switches an unrelated body on or off, so the crate's own change is never the
    // only one, and a step with just the bystander's change must leave the crate's contact alone.
    auto churn = [&] {
        bystander->SetActive(!bystander->activeSelf());
        FixedSteps();
    };
    churn();
    EXPECT_EQ(Take(), Journal{});
    auto* body = carrier->AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    churn();
    EXPECT_EQ(Take(), (Journal{"zone+crate", "crate+zone"}));
    churn();
    EXPECT_EQ(Take(), Journal{});
    body->SetEnabled(false);
    churn();
    EXPECT_EQ(Take(), (Journal{"zone-crate", "crate-zone"}));
    body->SetEnabled(true);
    churn();
    EXPECT_EQ(Take(), (Journal{"zone+crate", "crate+zone"}));
    // Deactivating the carrier takes the crate down with it, so the exit is in the journal before
    // a step runs. The return needs a step, as an enter does.
    carrier->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"zone-crate", "crate-zone"}));
    carrier->SetActive(true);
    churn();
    EXPECT_EQ(Take(), (Journal{"zone+crate", "crate+zone"}));
}

// A collider that leaves finds its own place in the sorted list even when its key moved since the step
// (a new layer) or it has not been through a step yet; the others keep theirs.
TEST_F(PhysicsContacts, CollidersLeavingBetweenStepsTakeOnlyTheirOwnContacts) {
    for (int i = 0; i < 6; ++i)
        Circle("zone" + std::to_string(i), {0.1f * static_cast<float>(i), 0}, 1, true);
    CircleCollider2D* moved = Circle("moved", {0, 0}, 0.2f, false, Body::Kinematic);
    CircleCollider2D* stays = Circle("stays", {0.05f, 0}, 0.2f, false, Body::Kinematic);
    FixedSteps();
    Take();
    // The layer changes after the step and the collider leaves before the next one, so its
    // position in the list has to be found with a key that no longer matches.
    moved->gameObject().SetLayer(3);
    moved->SetEnabled(false);
    Journal gone = Take();
    // Six zones, two lines for each pair. The moved and the staying circle also overlap, but both
    // are solid and so never paired.
    EXPECT_EQ(gone.size(), 12u);
    for (const std::string& line : gone)
        EXPECT_TRUE(line.starts_with("moved-") || line.ends_with("-moved")) << line;
    // This one leaves before its first step, so it has no contacts to end and must not disturb
    // those of the others.
    CircleCollider2D* fresh = Circle("fresh", {0, 0}, 0.2f, false, Body::Kinematic);
    fresh->SetEnabled(false);
    FixedSteps(3);
    EXPECT_EQ(Take(), Journal{});
    // Six zones and the staying circle remain. The six contacts are that circle with each zone;
    // the zones overlap one another but have no bodies.
    EXPECT_EQ(world.physics().colliderCount(), 7u);
    EXPECT_EQ(world.physics().touchingCount(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(world.physics().IsTouching(
            *stays, *world.Find("zone" + std::to_string(i))->GetComponent<Collider2D>()));
    stays->gameObject().SetActive(false);
    EXPECT_EQ(Take().size(), 12u);
    EXPECT_EQ(world.physics().touchingCount(), 0u);
}

// ---- callbacks that change the world ----

TEST_F(PhysicsContacts, ABulletRemovedByItsFirstHitHearsNoFurtherContact) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject&)> remove;
    };
    const Case cases[] = {
        {"deactivated", [](World&, GameObject& o) { o.SetActive(false); }},
        {"destroyed", [](World& w, GameObject& o) { w.Destroy(&o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Journal j;
        auto make = [&](const char* name, float x, bool trigger) {
            GameObject* o = w.CreateObject(name);
            o->transform().SetPosition({x, 0});
            o->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            o->AddComponent<CircleCollider2D>()->isTrigger = trigger;
            return o->AddComponent<ContactProbe>(&j);
        };
        // Registered first, the bullet hears each of its pairs first.
        ContactProbe* bullet = make("bullet", 0, true);
        make("e1", 0, false);
        make("e2", 0.1f, false);
        // Runs inside the bullet's first enter, while the pair with e2 is also due in the same
        // step. Destruction takes effect only at the end of the frame, yet the e2 pair must be
        // dropped in that case too.
        bullet->onEnter = [&](Collider2D&) { c.remove(w, bullet->gameObject()); };
        w.Step(kFixed);
        // e1 never heard the enter, so it hears no exit; e2's pair is never reported.
        EXPECT_EQ(j, (Journal{"bullet+e1", "bullet-e1"}));
        j.clear();
        w.Step(kFixed);
        w.Step(kFixed);
        EXPECT_EQ(j, Journal{});
    }
}

TEST_F(PhysicsContacts, AHandlerThatEndsItsOwnContactStopsTheEnterBeforeTheRestHearIt) {
    GameObject* enemy = Object("enemy", {0, 0}, Body::Kinematic);
    Probe(enemy);
    BoxCollider2D* hitbox = Box("hitbox", {0, 0}, {1, 1}, false, Body::None, enemy);
    Circle("bullet", {0, 0}, 0.1f, true, Body::Kinematic);
    // The hit box is the first of three listeners for this contact. Deactivating its parent ends
    // the contact while the other two are still waiting for the enter.
    hitbox->gameObject().GetComponent<ContactProbe>()->onEnter = [&](Collider2D&) {
        enemy->SetActive(false);
    };
    FixedSteps();
    // Neither the enemy (the hit box's body object) nor the bullet heard the enter, so neither hears the
    // exit.
    EXPECT_EQ(Take(), (Journal{"hitbox+bullet", "hitbox-bullet"}));
}

TEST_F(PhysicsContacts, NoComponentHearsAnEnterAfterItsExit) {
    CircleCollider2D* bullet = Circle("bullet", {0, 0}, 0.1f, true, Body::Kinematic);
    Probe(&bullet->gameObject());  // a second listener on the bullet
    Circle("zone", {0, 0}, 1, false);
    // The hook is set on one probe only, the first on the object. It deactivates the bullet before
    // the second probe's turn, so that probe misses the enter.
    bullet->gameObject().GetComponent<ContactProbe>()->onEnter = [&](Collider2D&) {
        bullet->gameObject().SetActive(false);
    };
    FixedSteps();
    // The bullet's object heard the enter (through its first probe), so all of it hears the exit.
    EXPECT_EQ(Take(), (Journal{"bullet+zone", "bullet-zone", "bullet-zone"}));
}

TEST_F(PhysicsContacts, ASideThatHeardTheEnterHearsTheExitWhenTheOtherSideDeactivatesItself) {
    Box("e1", {0, 0}, {1, 1}, false, Body::Kinematic);
    CircleCollider2D* bullet = Circle("bullet", {0, 0}, 0.2f, true, Body::Kinematic);
    Box("e2", {0.1f, 0}, {1, 1}, false, Body::Kinematic);
    bullet->gameObject().GetComponent<ContactProbe>()->onEnter = [&](Collider2D&) {
        bullet->gameObject().SetActive(false);
    };
    FixedSteps();
    // The zone-like e1 heard the enter before the bullet switched itself off, so it is owed an
    // exit and gets it first. The pair with e2 overlapped in the same step but had not been
    // reported, so it leaves no trace.
    EXPECT_EQ(Take(), (Journal{"e1+bullet", "bullet+e1", "e1-bullet", "bullet-e1"}));
}

TEST_F(PhysicsContacts, EnterHandlersThatRemoveTheOtherSide) {
    struct Case {
        const char* name;
        std::function<void(World&, Collider2D& other)> react;
        // Each case expects the same two lines: the bullet hears the enter, its handler removes
        // the enemy before the enemy's turn, and the enemy, having heard no enter, gets no exit.
        Journal afterStep;  // the fixed step and the end of its frame
    };
    const Case cases[] = {
        {"deactivate it",
         [](World&, Collider2D& o) { o.gameObject().SetActive(false); },
         {"bullet+enemy", "bullet-enemy"}},
        {"disable its collider",
         [](World&, Collider2D& o) { o.SetEnabled(false); },
         {"bullet+enemy", "bullet-enemy"}},
        {"destroy it",
         [](World& w, Collider2D& o) { w.Destroy(&o.gameObject()); },
         {"bullet+enemy", "bullet-enemy"}},
        {"destroy it and itself",
         [](World& w, Collider2D& o) {
             w.Destroy(&o.gameObject());
             w.Destroy(w.Find("bullet"));
         },
         {"bullet+enemy", "bullet-enemy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Journal j;
        GameObject* bullet = w.CreateObject("bullet");
        bullet->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        bullet->AddComponent<CircleCollider2D>()->isTrigger = true;
        auto* probe = bullet->AddComponent<ContactProbe>(&j);
        GameObject* enemy = w.CreateObject("enemy");
        enemy->AddComponent<BoxCollider2D>();
        enemy->AddComponent<ContactProbe>(&j);
        probe->onEnter = [&w, &c](Collider2D& other) { c.react(w, other); };
        // This single frame covers the fixed step and the end of the frame, so the exits of the
        // destroying cases are already in the journal when it returns.
        w.Step(kFixed);
        EXPECT_EQ(j, c.afterStep);
        j.clear();
        w.Step(kFixed);
        w.Step(kFixed);
        EXPECT_EQ(j, Journal{});
    }
}

TEST_F(PhysicsContacts, AnExitHandlerThatRemovesOtherLeavingZonesReportsEachExitOnce) {
    // The zones removed are found among the exits still to report, whether they come back at once (new
    // colliders for contacts) or stay off, and whether one zone goes or a crowd of them.
    for (const bool comesBack : {true, false})
        for (const int removed : {1, 20}) {
            SCOPED_TRACE(std::string(comesBack ? "back on, " : "left off, ") + std::to_string(removed));
            World w;
            Journal j;
            std::vector<GameObject*> zones;
            // The two extra zones are z0, whose exit sets off the removal, and the last one, which
            // the handler leaves alone. With removed at 1 that makes three zones, with 20 it makes
            // 22.
            for (int z = 0; z < removed + 2; ++z) {
                GameObject* o = w.CreateObject("z" + std::to_string(z));
                o->AddComponent<BoxCollider2D>()->isTrigger = true;
                o->AddComponent<ContactProbe>(&j);
                zones.push_back(o);
            }
            GameObject* bullet = w.CreateObject("bullet");
            bullet->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            bullet->AddComponent<CircleCollider2D>()->radius = 0.1f;
            bullet->AddComponent<ContactProbe>(&j)->onExit = [&](Collider2D& other) {
                // Each zone switched off below calls this handler again from inside the loop; only
                // the exit of z0 may start the removal, or it would nest without need.
                if (&other.gameObject() != zones[0]) return;
                for (int z = 1; z <= removed; ++z) {
                    zones[z]->SetActive(false);  // reports its exit at once
                    // The zone comes back at the origin while the bullet is already at x = 5, so
                    // it must not enter again, and its old exit must not be reported a second
                    // time.
                    if (comesBack) zones[z]->SetActive(true);
                }
            };
            w.Step(kFixed);
            j.clear();
            bullet->transform().SetPosition({5, 0});
            w.Step(kFixed);
            // The order is the same with or without the handler: z0 is reported, the handler then
            // removes z1 onwards in creation order, and the untouched last zone follows.
            Journal expected;
            for (GameObject* z : zones) {
                expected.push_back(z->name() + "-bullet");
                expected.push_back("bullet-" + z->name());
            }
            EXPECT_EQ(j, expected);
            j.clear();
            w.Step(kFixed);
            w.Step(kFixed);
            EXPECT_EQ(j, Journal{});
            EXPECT_EQ(w.physics().touchingCount(), 0u);
        }
}

TEST_F(PhysicsContacts, CollidersCreatedOrMovedByAHandlerReportFromTheNextStep) {
    Circle("zone", {0, 0}, 1, true);
    CircleCollider2D* bullet = Circle("bullet", {0, 0}, 0.1f, false, Body::Kinematic);
    bullet->gameObject().GetComponent<ContactProbe>()->onEnter = [&](Collider2D& other) {
        // The bullet hears the spark's enter one step later through this same hook; without the
        // check that would create yet another spark.
        if (other.gameObject().name() != "zone") return;
        Circle("spark", {0, 0}, 0.5f, true);     // overlapping the bullet at once
        other.transform().SetPosition({20, 0});  // the zone jumps away
    };
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone+bullet", "bullet+zone"}));
    FixedSteps();
    // The step that sees the changes reports the zone's exit before the new enter. The bullet was
    // registered before the spark, so it is the first of that pair to hear.
    EXPECT_EQ(Take(), (Journal{"zone-bullet", "bullet-zone", "bullet+spark", "spark+bullet"}));
}

TEST_F(PhysicsContacts, AColliderDestroyedInTheFirstOfTwoFixedStepsIsLeftAloneUntilTheFrameEnds) {
    // z1 sweeps over the resting bullet in the first fixed step and past it in the second; z2 arrives
    // over it in the second.
    Circle("z1", {-0.9f, 0}, 0.5f, false, Body::Kinematic)->attachedRigidbody()->velocity = {50, 0};
    // Both move 50 * 0.02 = 1 per step and touch the bullet within 0.5 + 0.1 = 0.6. z1 goes from
    // -0.9 to 0.1 and 1.1, touching only after the first step; z2 goes from 2.1 to 1.1 and 0.1,
    // touching only after the second.
    Circle("z2", {2.1f, 0}, 0.5f, false, Body::Kinematic)->attachedRigidbody()->velocity = {-50, 0};
    CircleCollider2D* bullet = Circle("bullet", {0, 0}, 0.1f, true);
    bullet->gameObject().GetComponent<ContactProbe>()->onEnter = [&](Collider2D&) {
        world.Destroy(&bullet->gameObject());
    };
    // Starts as true so that the check at the end also fails if the exit handler never runs.
    bool exitInFixedStep = true;
    world.Find("z1")->GetComponent<ContactProbe>()->onExit = [&](Collider2D&) {
        exitInFixedStep = world.time().inFixedStep();
    };
    world.Step(2 * kFixed);  // one frame, two fixed steps
    // In the second step z1 has moved clear and z2 overlaps the bullet, but the bullet is already
    // marked for destruction: z1's exit is held back and z2 gets no enter at all.
    EXPECT_EQ(Take(), (Journal{"z1+bullet", "bullet+z1", "z1-bullet", "bullet-z1"}));
    EXPECT_FALSE(exitInFixedStep) << "the exit belongs to the end of the frame, when the bullet goes";
}

TEST_F(PhysicsContacts, DisabledComponentsStillHearContacts) {
    Circle("zone", {0, 0}, 1, true)->gameObject().GetComponent<ContactProbe>()->SetEnabled(false);
    Circle("bullet", {0, 0}, 0.1f, false, Body::Kinematic);
    FixedSteps();
    EXPECT_EQ(Take(), (Journal{"zone+bullet", "bullet+zone"}));
}

// A collider that nothing else touches keeps its shape from step to step; whatever it is made from
// (its size, its offset, a holder above it) still reaches the next step's contacts.
TEST_F(PhysicsContacts, AStillColliderReshapedOrCarriedByItsHolderReportsAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(PhysicsContacts&, GameObject&holder, Collider2D&blast)> reach, leave;
    };
    // The cast is unchecked and relies on each blast below being made by Circle.
    auto circle = [](Collider2D& c) -> CircleCollider2D& { return static_cast<CircleCollider2D&>(c); };
    // The enemy is 1.8 away with radius 0.2, so a blast of radius 0.5 falls short at 0.7. Each
    // change closes the gap: a radius of 1.7 reaches 1.9, a shift of 1.2 leaves a distance of 0.6,
    // and a scale of 4 makes the radius 2.
    const Case cases[] = {
        {"the blast grows and shrinks",
         [&](PhysicsContacts&, GameObject&, Collider2D& c) { circle(c).radius = 1.7f; },
         [&](PhysicsContacts&, GameObject&, Collider2D& c) { circle(c).radius = 0.5f; }},
        {"the blast's offset shifts",
         [](PhysicsContacts&, GameObject&, Collider2D& c) {
             c.offset = {1.2f, 0};
         },
         [](PhysicsContacts&, GameObject&, Collider2D& c) { c.offset = {}; }},
        {"the holder moves",
         [](PhysicsContacts&, GameObject& h, Collider2D&) {
             h.transform().SetPosition({1.2f, 0});
         },
         [](PhysicsContacts&, GameObject& h, Collider2D&) {
             h.transform().SetPosition({0, 0});
         }},
        {"the holder grows",
         [](PhysicsContacts&, GameObject& h, Collider2D&) {
             h.transform().SetLocalScale({4, 4, 1});
         },
         [](PhysicsContacts&, GameObject& h, Collider2D&) {
             h.transform().SetLocalScale({1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = Object("holder", {0, 0});
        CircleCollider2D* blast = Circle("blast", {0, 0}, 0.5f, true, Body::None, holder);
        Circle("enemy", {1.8f, 0}, 0.2f, false, Body::Kinematic);
        // Two quiet steps let the blast settle as an unchanged collider, so the next change has to
        // be noticed against a shape that was being kept.
        FixedSteps(2);
        EXPECT_EQ(Take(), Journal{});
        c.reach(*this, *holder, *blast);
        FixedSteps();
        EXPECT_EQ(Take(), (Journal{"blast+enemy", "enemy+blast"}));
        FixedSteps();
        EXPECT_EQ(Take(), Journal{});
        c.leave(*this, *holder, *blast);
        FixedSteps();
        EXPECT_EQ(Take(), (Journal{"blast-enemy", "enemy-blast"}));
        // The cases share the fixture's world. The scene is cleared, a short frame lets that
        // finish, and the journal is emptied so that no line from this case reaches the next.
        world.ResetScene();
        world.Step(0.001f);
        Take();
    }
}

}  // namespace
