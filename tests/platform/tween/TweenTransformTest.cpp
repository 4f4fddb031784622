/*
 * Runs transform tweens inside a real world and compares the transform with positions, scales and
 * angles worked out by hand. Most tests build a small parent and child scene or a bare world,
 * start tweens through the world's engine and then step the world, which drives that engine. The
 * table cases pair a factory for the tween with a pointer to the getter to read back, so one loop
 * can check different properties. Later tests look at lifetime: what happens to tweens when their
 * object, linked component or world goes away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

using namespace rg;
using Journal = std::vector<std::string>;

namespace {

constexpr float kStep = 0.01f;

// An object under a parent placed at (10, 0, 0), so that world and local values differ.
struct Scene {
    // Must stay the first member. Members are initialised in declaration order, and the pointers
    // and references below are all obtained from this world, which owns the objects they refer to.
    World world{3};
    GameObject* parent = world.CreateObject("parent");
    GameObject* object = world.CreateObject("object", &parent->transform());
    Transform& t = object->transform();
    TweenEngine& tweens = world.tweens();
    Scene() {
        // Puts the object at (11, 1, 0) in world space while its local position is (1, 1, 0), so
        // mixing up the two spaces shows as an error of 10 on x.
        parent->transform().SetLocalPosition({10, 0, 0});
        t.SetLocalPosition({1, 1, 0});
    }
    // Steps until `tween` is done and returns the local values seen after each step.
    std::vector<Vec3> Samples(const Tween& tween, Vec3 (Transform::*read)() const) {
        std::vector<Vec3> seen;
        // The cap ends the loop even if a tween never finishes. Since the state is tested before
        // the step, the last sample is the one taken right after the tween ended, which callers
        // compare with the resting value. A tween already done gives an empty list.
        for (int i = 0; i < 100000 && tween.IsActive(); ++i) {
            world.Step(kStep);
            seen.push_back((t.*read)());
        }
        return seen;
    }
};

void ExpectVecNear(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace

TEST(TweenTransform, MovesScalesAndRotationsReachTheirEnds) {
    struct Case {
        const char* name;
        std::function<Tween(TweenEngine&, Transform&)> make;
        Vec3 (Transform::*read)() const;
        Vec3 half;  // after 0.5 of 1 s (linear)
        Vec3 end;
    };
    // World targets are checked through local values: moving to world x 12 under the parent at 10
    // must end at local 2, passing 1.5, and MoveX to 15 ends at local 5, passing 3. Single-axis
    // cases also check that the other axis keeps its value of 1.
    const Case cases[] = {
        {"move (world)",
         [](TweenEngine& e, Transform& t) {
             return e.Move(t, {12, 3, 0}, 1);
         },
         &Transform::localPosition,
         {1.5f, 2, 0},
         {2, 3, 0}},
        {"move local",
         [](TweenEngine& e, Transform& t) {
             return e.MoveLocal(t, {2, 3, 0}, 1);
         },
         &Transform::localPosition,
         {1.5f, 2, 0},
         {2, 3, 0}},
        {"move x (world) leaves y",
         [](TweenEngine& e, Transform& t) { return e.MoveX(t, 15, 1); },
         &Transform::localPosition,
         {3, 1, 0},
         {5, 1, 0}},
        {"move y (world) leaves x",
         [](TweenEngine& e, Transform& t) { return e.MoveY(t, 5, 1); },
         &Transform::localPosition,
         {1, 3, 0},
         {1, 5, 0}},
        {"move local x",
         [](TweenEngine& e, Transform& t) { return e.MoveLocalX(t, 7, 1); },
         &Transform::localPosition,
         {4, 1, 0},
         {7, 1, 0}},
        {"move local y",
         [](TweenEngine& e, Transform& t) { return e.MoveLocalY(t, -3, 1); },
         &Transform::localPosition,
         {1, -1, 0},
         {1, -3, 0}},
        {"scale",
         [](TweenEngine& e, Transform& t) {
             // Spelling out Vec3 picks the per-axis form; a single float, as in the uniform case,
             // scales all three axes alike.
             return e.Scale(t, Vec3{2, 3, 1}, 1);
         },
         &Transform::localScale,
         {1.5f, 2, 1},
         {2, 3, 1}},
        {"uniform scale",
         [](TweenEngine& e, Transform& t) { return e.Scale(t, 0.0f, 1); },
         &Transform::localScale,
         {0.5f, 0.5f, 0.5f},
         {0, 0, 0}},
        {"rotate (world)",
         [](TweenEngine& e, Transform& t) {
             return e.Rotate(t, {0, 0, 90}, 1);
         },
         &Transform::eulerAngles,
         {0, 0, 45},
         {0, 0, 90}},
        {"rotate local",
         [](TweenEngine& e, Transform& t) {
             // Halfway is expected as -30 and not 330, so the angle has to read back with its
             // sign, not wrapped into 0 to 360.
             return e.RotateLocal(t, {0, 0, -60}, 1);
         },
         &Transform::localEulerAngles,
         {0, 0, -30},
         {0, 0, -60}},
        {"relative move",
         [](TweenEngine& e, Transform& t) {
             // The given (2, 0, 0) is added to the start of (1, 1, 0), ending at (3, 1, 0) with y
             // untouched.
             return e.MoveLocal(t, {2, 0, 0}, 1).SetRelative();
         },
         &Transform::localPosition,
         {2, 1, 0},
         {3, 1, 0}},
    };
    for (const Case& c : cases) {
        Scene s;
        Tween tween = c.make(s.tweens, s.t).SetEase(Ease::Linear);
        EXPECT_EQ(tween.IsActive(), true) << c.name;
        s.world.Step(0.25f);  // the world takes frames of at most 1/3 s
        s.world.Step(0.25f);
        // The pointer to member calls whichever getter the case names. The tolerance is looser
        // here than at the end, where the tween should land on its target.
        ExpectVecNear((s.t.*c.read)(), c.half, 1e-4f, std::string(c.name) + " half");
        s.world.Step(0.25f);
        s.world.Step(0.25f);
        EXPECT_FALSE(tween.IsActive()) << c.name;
        ExpectVecNear((s.t.*c.read)(), c.end, 1e-5f, std::string(c.name) + " end");
    }
}

// Both tweens write the same local position. Each must leave the other's axis alone; one that
// wrote back a whole vector from its own start would undo the other's progress.
TEST(TweenTransform, MoveXAndMoveYTogetherEachDriveTheirOwnAxis) {
    Scene s;
    s.tweens.MoveLocalX(s.t, 5, 1).SetEase(Ease::Linear);
    s.tweens.MoveLocalY(s.t, 9, 2).SetEase(Ease::Linear);
    for (int i = 0; i < 4; ++i)
        s.world.Step(0.25f);
    EXPECT_EQ(s.t.localPosition(), (Vec3{5, 5, 0}));  // x done, y half way from 1 to 9
}

TEST(TweenTransform, RotationsTakeTheShortWayUnlessAskedToGoBeyond360) {
    struct Case {
        float from, to;
        RotateMode mode;
        float half;
    };
    // The shortest way from 350 to 10 is +20 degrees through 360, and from 10 to 350 it is -20
    // through 0. From 0 to 270 the same mode turns back by 90, so half is -45, while Beyond360
    // takes the numbers literally and passes 135.
    const Case cases[] = {
        {350, 10, RotateMode::Shortest, 360}, {10, 350, RotateMode::Shortest, 0},
        {0, 720, RotateMode::Beyond360, 360}, {0, 270, RotateMode::Beyond360, 135},
        {0, 270, RotateMode::Shortest, -45},
    };
    for (const Case& c : cases) {
        Scene s;
        s.t.SetLocalEulerAngles({0, 0, c.from});
        s.tweens.RotateLocal(s.t, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
        s.world.Step(0.25f);
        s.world.Step(0.25f);
        // The angle is compared unwrapped, so 360 and 0 count as different results. That is what
        // tells the direction of the turn apart.
        EXPECT_NEAR(s.t.localEulerAngles().z, c.half, 1e-3f) << c.from << " -> " << c.to;
    }
}

TEST(TweenTransform, JumpArcsOverTheEasedLineAndLandsOnTheEnd) {
    Scene s;
    s.t.SetLocalPosition({0, 0, 0});
    // Removes the parent's offset, so world and local positions agree for this test.
    s.parent->transform().SetLocalPosition({0, 0, 0});
    // After the end point come the height of an arc, the number of jumps and the duration. At 0.25
    // s the straight line is at y 0.5 and the arc adds 1, giving 1.5; at 0.75 s it is 1.5 + 1 =
    // 2.5.
    Tween jump = s.tweens.Jump(s.t, {4, 2, 1}, 1, 2, 1).SetEase(Ease::Linear);
    struct Point {
        float time;
        Vec3 expected;
    };
    // Two arcs of height 1 over the line from (0,0,0) to (4,2,1): tops at 0.25 and 0.75, landings at 0.5.
    const Point points[] = {{0.25f, {1, 1.5f, 0.25f}}, {0.5f, {2, 1, 0.5f}}, {0.75f, {3, 2.5f, 0.75f}}};
    float maxY = 0;
    float now = 0;
    for (const Point& p : points) {
        // The small margin keeps rounding in the summed 0.05 s steps from causing one step too
        // many, which would sample the arc past its top.
        while (now + 1e-4f < p.time) {
            s.world.Step(0.05f);
            now += 0.05f;
            maxY = std::max(maxY, s.t.position().y);
        }
        ExpectVecNear(s.t.position(), p.expected, 1e-3f, "jump at " + std::to_string(p.time));
    }
    while (jump.IsActive()) {
        s.world.Step(0.05f);
        maxY = std::max(maxY, s.t.position().y);
    }
    EXPECT_EQ(s.t.position(), (Vec3{4, 2, 1}));
    // No point can be higher than the line's highest y, 2, plus the full arc height, 1. The
    // maximum is tracked on every step, so a spike between the sampled points would be caught too.
    EXPECT_LE(maxY, 2 + 1 + 1e-4f);
}

TEST(TweenTransform, JumpWithAnEaseMovesAlongTheEaseAndStillLandsExactly) {
    Scene s;
    s.t.SetLocalPosition({0, 0, 0});
    Tween jump = s.tweens.JumpLocal(s.t, {2, 0, 0}, 1.5f, 1, 0.5f).SetEase(Ease::OutSine);
    s.world.Step(0.25f);
    // OutSine at half time is sin(pi / 4), about 0.707, so x is already near 1.41 of 2. The arc is
    // nevertheless at its top: height follows time, not the eased progress, which would be well
    // past the middle by now.
    EXPECT_NEAR(s.t.localPosition().x, 2 * std::sin(3.14159265f / 4), 1e-4f);
    EXPECT_NEAR(s.t.localPosition().y, 1.5f, 1e-4f);  // the top of the one arc at half time
    s.world.Step(0.25f);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(s.t.localPosition(), (Vec3{2, 0, 0}));
}

TEST(TweenTransform, PunchSwingsAroundTheStartWithShrinkingAmplitudeAndEndsThere) {
    struct Case {
        const char* name;
        std::function<Tween(TweenEngine&, Transform&)> make;
        Vec3 (Transform::*read)() const;
        Vec3 start;
        float punch;  // on x
        float elasticity;
    };
    // The numbers after the punch vector are the duration, the vibrato and the elasticity.
    // Elasticity scales only the swing to the opposite side, which is why the scale case uses 0.5
    // to tell it apart from the forward swing.
    const Case cases[] = {
        {"position",
         [](TweenEngine& e, Transform& t) {
             return e.PunchPosition(t, {0.5f, 0, 0}, 1, 10, 1);
         },
         &Transform::localPosition,
         {1, 1, 0},
         0.5f,
         1},
        {"scale",
         [](TweenEngine& e, Transform& t) {
             return e.PunchScale(t, {0.2f, 0, 0}, 1, 10, 0.5f);
         },
         &Transform::localScale,
         {1, 1, 1},
         0.2f,
         0.5f},
        {"rotation",
         [](TweenEngine& e, Transform& t) {
             return e.PunchRotation(t, {30, 0, 0}, 1, 10, 1);
         },
         &Transform::localEulerAngles,
         {0, 0, 0},
         30,
         1},
    };
    for (const Case& c : cases) {
        Scene s;
        std::vector<Vec3> seen = s.Samples(c.make(s.tweens, s.t).SetEase(Ease::Linear), c.read);
        ASSERT_FALSE(seen.empty());
        // Exact equality, not a tolerance: a punch that stopped slightly off would make repeated
        // punches drift away.
        EXPECT_EQ(seen.back(), c.start) << c.name << ": ends exactly at the start";
        float firstHalf = 0, secondHalf = 0, lowest = 0;
        int swings = 0;
        float lastSign = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            float off = seen[i].x - c.start.x;
            EXPECT_LE(std::fabs(off), std::fabs(c.punch) + 1e-4f) << c.name;
            EXPECT_NEAR(seen[i].y, c.start.y, 1e-6f) << c.name;
            // A reference to the running maximum of whichever half this sample falls in, so the
            // next line updates the right one. Comparing the two maxima afterwards shows the
            // decay.
            float& half = i < seen.size() / 2 ? firstHalf : secondHalf;
            half = std::max(half, std::fabs(off));
            lowest = std::min(lowest, off);
            // Samples this close to the start are left out of the sign logic, since rounding noise
            // around zero could otherwise count as extra swings.
            if (std::fabs(off) > 1e-4f) {
                float sign = off > 0 ? 1.0f : -1.0f;
                // While lastSign is 0 no clear swing has been seen yet, so this judges the first
                // one only: it has to go in the direction of the punch.
                if (lastSign == 0 && sign < 0)
                    ADD_FAILURE() << c.name << ": the first swing goes along the punch";
                if (lastSign != 0 && sign != lastSign) ++swings;
                lastSign = sign;
            }
        }
        EXPECT_GE(swings, 8) << c.name << ": about vibrato x duration swings";
        EXPECT_LT(secondHalf, firstHalf) << c.name;
        // The deepest backward swing has decayed to nine tenths of the punch, times the
        // elasticity: 0.45 for position, 0.2 * 0.9 * 0.5 = 0.09 for scale and 27 degrees for
        // rotation. The margin is 3% of the punch.
        EXPECT_NEAR(-lowest, std::fabs(c.punch) * 0.9f * c.elasticity, std::fabs(c.punch) * 0.03f) << c.name;
    }
}

TEST(TweenTransform, ShakeStaysWithinTheStrengthFadesAndEndsAtTheStart) {
    struct Case {
        const char* name;
        std::function<Tween(TweenEngine&, Transform&)> make;
        Vec3 (Transform::*read)() const;
        Vec3 start;
        Vec3 strength;
    };
    // One strength for a position applies to x and y and leaves z still, while one strength for a
    // rotation applies to z only. The zeros in the expected strengths therefore assert that those
    // axes do not move at all.
    const Case cases[] = {
        {"position",
         [](TweenEngine& e, Transform& t) {
             return e.ShakePosition(t, 1, Vec3{1, 0.5f, 0});
         },
         &Transform::localPosition,
         {1, 1, 0},
         {1, 0.5f, 0}},
        {"position, one strength",
         [](TweenEngine& e, Transform& t) { return e.ShakePosition(t, 1, 0.3f); },
         &Transform::localPosition,
         {1, 1, 0},
         {0.3f, 0.3f, 0}},
        {"rotation about z",
         [](TweenEngine& e, Transform& t) { return e.ShakeRotation(t, 1, 20.0f, 20, 45); },
         &Transform::localEulerAngles,
         {0, 0, 0},
         {0, 0, 20}},
        {"scale",
         [](TweenEngine& e, Transform& t) {
             return e.ShakeScale(t, 1, Vec3{0.2f, 0.1f, 0}, 10, 180);
         },
         &Transform::localScale,
         {1, 1, 1},
         {0.2f, 0.1f, 0}},
    };
    for (const Case& c : cases) {
        Scene s;
        std::vector<Vec3> seen = s.Samples(c.make(s.tweens, s.t).SetEase(Ease::Linear), c.read);
        // A 1 s shake sampled every 0.01 s should give about 100 values. Far fewer would leave too
        // little in the first and last fifths to compare.
        ASSERT_GT(seen.size(), 50u);
        EXPECT_EQ(seen.back(), c.start) << c.name;
        float early = 0, late = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            Vec3 off = seen[i] - c.start;
            EXPECT_LE(std::fabs(off.x), c.strength.x + 1e-4f) << c.name;
            EXPECT_LE(std::fabs(off.y), c.strength.y + 1e-4f) << c.name;
            EXPECT_LE(std::fabs(off.z), c.strength.z + 1e-4f) << c.name;
            float size = std::fabs(off.x) + std::fabs(off.y) + std::fabs(off.z);
            // With 100 samples, early covers indexes 0 to 19 and late covers 81 to 99. The sizes
            // add up the offsets of all axes, so the test does not depend on the direction the
            // random shake takes.
            if (i < seen.size() / 5) early = std::max(early, size);
            if (i > seen.size() * 4 / 5) late = std::max(late, size);
        }
        // Guards against a shake that passes the upper limits by barely moving: for the first case
        // the early peak must exceed 0.3 * 1.5 = 0.45.
        EXPECT_GT(early, 0.3f * (c.strength.x + c.strength.y + c.strength.z)) << c.name << ": it does shake";
        EXPECT_LT(late, early) << c.name << ": it fades out";
    }
}

TEST(TweenTransform, ShakeDrawsFromTheWorldsGenerator) {
    // Builds a new world for every run, so the seed is the only thing that differs. Equal seeds
    // must repeat the whole path exactly, and different seeds must give another one.
    auto run = [](uint64_t seed) {
        World world(seed);
        GameObject* o = world.CreateObject("o");
        world.tweens().ShakePosition(o->transform(), 0.5f, 1.0f);
        std::vector<Vec3> seen;
        for (int i = 0; i < 50; ++i) {
            world.Step(kStep);
            seen.push_back(o->transform().localPosition());
        }
        return seen;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

TEST(TweenTransform, ATweenOnADestroyedObjectIsGoneWithoutTouchingIt) {
    World world;
    Journal journal;
    GameObject* object = world.CreateObject("enemy");
    GameObject* other = world.CreateObject("other");
    // The inner lambda copies `what`, because the parameter is gone once note returns and the
    // callbacks run much later. The journal is captured by reference and outlives them.
    auto note = [&journal](std::string what) { return [&journal, what] { journal.push_back(what); }; };
    Tween move = world.tweens()
                     .Move(object->transform(), {5, 0, 0}, 1)
                     .OnComplete(note("complete"))
                     .OnKill(note("kill"));
    Tween scale = world.tweens().Scale(object->transform(), 2.0f, 1);
    // Still waiting in its delay when the object is destroyed at 0.1 s, so it covers a tween that
    // has not yet begun to move.
    Tween neverMoved = world.tweens().Jump(object->transform(), {1, 1, 0}, 1, 1, 1).SetDelay(0.5f);
    // Becomes the first part of the sequence below, which checks that a part bound to the dead
    // object can vanish from inside a sequence.
    Tween part = world.tweens().MoveX(object->transform(), 3, 0.5f);
    float after = 0;
    world.tweens()
        .NewSequence()
        .Append(part)
        .Append(world.tweens().MoveX(other->transform(), 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&after] { after = 1; });
    world.Step(0.1f);
    world.Destroy(object);
    // Zero straight after the destroy call, before any further step: the engine must stop counting
    // the object's tweens at once.
    EXPECT_EQ(world.tweens().Count(&object->transform()), 0);
    world.Step(0.1f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(neverMoved.IsActive());
    EXPECT_FALSE(part.IsActive());
    // Neither callback has run. Losing the target ends a tween silently, unlike an explicit kill,
    // so callbacks cannot reach into a half-destroyed object.
    EXPECT_TRUE(journal.empty());
    for (int i = 0; i < 120; ++i)
        world.Step(1.0f / 60);  // the object's memory is gone by now
    // The sequence itself is not bound to the object: its other parts play on.
    EXPECT_EQ(other->transform().position().x, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

TEST(TweenTransform, KillAndPauseByTargetReachEveryTweenOnTheTransform) {
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b");
    TweenEngine& tweens = world.tweens();
    tweens.Move(a->transform(), {1, 0, 0}, 1);
    tweens.Scale(a->transform(), 2.0f, 1);
    Tween onB = tweens.Move(b->transform(), {1, 0, 0}, 1);
    EXPECT_EQ(tweens.Count(&a->transform()), 2);
    // Both calls return how many tweens they reached. The later kill again reports 2, so paused
    // tweens still belong to their target.
    EXPECT_EQ(tweens.Pause(&a->transform()), 2);
    world.Step(0.5f);
    EXPECT_EQ(a->transform().position().x, 0);
    // Only the direction is checked, since the world shortens a frame as long as 0.5 s.
    EXPECT_GT(b->transform().position().x, 0);
    EXPECT_EQ(tweens.Kill(&a->transform()), 2);
    EXPECT_FALSE(tweens.IsTweening(&a->transform()));
    EXPECT_TRUE(onB.IsActive());
}

TEST(TweenTransform, ALinkedValueTweenDiesWithItsComponent) {
    World world;
    GameObject* o = world.CreateObject("bar");
    Component* c = o->AddComponent<Component>();
    float fill = 1;
    bool completed = false;
    Tween t = world.tweens()
                  .To([&fill] { return fill; }, [&fill](float v) { fill = v; }, 0.0f, 1)
                  .SetLink(c->life())
                  .OnComplete([&completed] { completed = true; });
    world.Step(0.25f);
    float seen = fill;
    world.Destroy(c);
    world.Step(0.25f);
    // Long enough to show that nothing resumes later: `fill` keeps its value, and the end is not
    // reported as a completion.
    world.Step(1);
    EXPECT_EQ(fill, seen);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

TEST(TweenTransform, UnscaledTweensRunWhileTheWorldIsPaused) {
    World world;
    GameObject* o = world.CreateObject("popup");
    world.time().SetTimeScale(0);
    // Identical to the next tween but for the clock. At time scale 0 it makes no progress yet
    // stays active, so x is 0 while y reaches 0.5.
    Tween scaled = world.tweens().MoveX(o->transform(), 1, 1).SetEase(Ease::Linear);
    Tween unscaled = world.tweens().MoveY(o->transform(), 1, 1).SetEase(Ease::Linear).SetUnscaled();
    world.Step(0.25f);
    world.Step(0.25f);
    EXPECT_EQ(o->transform().position(), (Vec3{0, 0.5f, 0}));
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_TRUE(unscaled.IsActive());
}

TEST(TweenTransform, AWorldGoesAwayWithItsTweensStillRunning) {
    // Declared outside the block because the kill callback runs while the world is being destroyed
    // at the end of it.
    int kills = 0;
    {
        World world;
        GameObject* o = world.CreateObject("o");
        world.tweens().Move(o->transform(), {1, 0, 0}, 5).OnKill([&kills] { ++kills; });
        // An endless sequence holding a tween on the object, so teardown also meets a container
        // that would never finish by itself.
        world.tweens().NewSequence().Append(world.tweens().ShakeScale(o->transform(), 5)).SetLoops(-1);
        float x = 0;
        world.tweens().To([&x] { return x; }, [&x](float v) { x = v; }, 1.0f, 5).OnKill([&kills] {
            ++kills;
        });
        world.Step(0.1f);
    }
    EXPECT_EQ(kills, 1);  // the object's tween goes silently with its object; the free one is killed
}
