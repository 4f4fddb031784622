/*
 * Checks the mapping between world and screen points for an orthographic camera, and the choice of
 * a world's main camera. Cameras are made by a small helper as components on named objects, so
 * tags, activity and enabling can be changed to see which camera is picked. The mapping is tested
 * in both directions at several screen shapes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/world/Camera.h"
#include "platform/world/World.h"

using namespace rg;

namespace {

// halfHeight is half the visible height in world units; the visible width follows from the
// screen's aspect.
Camera* MakeCamera(World& world, const char* name, Vec3 position, float halfHeight,
                   const char* tag = "Untagged") {
    GameObject* o = world.CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition(position);
    auto* c = o->AddComponent<Camera>();
    c->SetOrthographicSize(halfHeight);
    return c;
}

void ExpectVec(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace

TEST(Camera, WorldAndScreenRoundTripAtTwoAspects) {
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1440, 1080}, Vec2{2340, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        World world;
        world.SetScreenSize(screen);
        Camera* cam = MakeCamera(world, "Main Camera", {3, -2, -10}, 5);
        const float aspect = screen.x / screen.y;
        EXPECT_FLOAT_EQ(cam->aspect(), aspect);

        // The view's corners and centre land on the screen's.
        struct Point {
            Vec3 world, screen;
        };
        // Half the view is 5 high and 5 * aspect wide, about 8.89 at 1920x1080. The lower left
        // corner maps to (0, 0), and screen z is the distance from the camera at z -10, so world z
        // 5 gives 15.
        const std::vector<Point> points = {
            {{3, -2, 0}, {screen.x / 2, screen.y / 2, 10}},
            {{3 - 5 * aspect, -7, 0}, {0, 0, 10}},
            {{3 + 5 * aspect, 3, 5}, {screen.x, screen.y, 15}},
            {{3 + 2.5f * aspect, -2, 0}, {screen.x * 0.75f, screen.y / 2, 10}},
        };
        for (const Point& p : points) {
            ExpectVec(cam->WorldToScreenPoint(p.world), p.screen, 1e-2f);
            ExpectVec(cam->ScreenToWorldPoint(p.screen), p.world, 1e-4f);
        }
        for (Vec3 w : {Vec3{0.3f, 0.7f, 0}, Vec3{-40, 12, 2}, Vec3{8.9f, -6.1f, 0}})
            ExpectVec(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w, 1e-3f);
    }
}

TEST(Camera, MainIsTheTaggedCameraOrElseTheFirst) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera* first = MakeCamera(world, "First", {}, 5);
    Camera* second = MakeCamera(world, "Second", {}, 5);
    EXPECT_EQ(Camera::Main(world), first);
    Camera* tagged = MakeCamera(world, "Tagged", {}, 5, "MainCamera");
    EXPECT_EQ(Camera::Main(world), tagged);
    EXPECT_EQ(Camera::Main(), tagged);
    // The tagged camera loses its place when its object is inactive, and next the first one when
    // its component is disabled, so both switches take a camera out of the choice.
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), second);

    World other;  // each world has its own
    EXPECT_EQ(Camera::Main(other), nullptr);
    EXPECT_EQ(Camera::Main(world), second);
}
