/*
 * Checks that the world and the home screen's buttons fit windows of different shapes, and that
 * two decorative components move at their set speeds. OnScreen fixes the window size before the
 * world is built, and Placed adds a component to a fresh object; a step then lets it act before
 * positions are read. Expected edges are worked out from the camera's half height and the window's
 * aspect. World positions are in units and button rectangles in pixels, so the camera converts
 * between them where the two meet.
 */
#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "level/ScaleCamera.h"
#include "level/Station.h"
#include "platform/services/BannerFrame.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "platform/world/GameObject.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/InGamePopup.h"
#include "ui/ScreenFit.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

using namespace rg;
using rgtest::TestGame;

namespace {

// The size is set through the beforeBuild hook so that whatever is built afterwards already sees
// it. The lambda copies pixels because it runs after this function has returned.
TestGame::Options OnScreen(Vec2 pixels) {
    TestGame::Options o;
    o.beforeBuild = [pixels](World& w) { w.SetScreenSize(pixels); };
    return o;
}

// Creates an object at the given place with one T on it, and hands the component back through the
// pointer so that the caller can set more fields before the first step.
template <class T>
GameObject* Placed(World& w, Vec3 at, T** component, Vec2 offset = {}) {
    GameObject* o = w.CreateObject("Decoration");
    o->transform().SetPosition(at);
    T* c = o->AddComponent<T>();
    // Only some of the components have an offset; for the others this line is dropped at compile
    // time, and the argument has no effect.
    if constexpr (requires { c->offset; }) c->offset = offset;
    *component = c;
    return o;
}

}  // namespace

// The edge anchors stand at the screen's edges whatever its shape; the fit factor shrinks positions and
// scales only on screens wider than 16:9. Anchors read the markers once.
TEST(ScreenFitAnchors, EdgesAndScalesAtThreeAspects) {
    struct Case {
        const char* what;
        Vec2 pixels;
    };
    for (const Case& c :
         {Case{"16:9", {1920, 1080}}, Case{"4:3", {1440, 1080}}, Case{"21:9", {2520, 1080}}}) {
        SCOPED_TRACE(c.what);
        // A fresh game for each shape, since the anchors read their markers once and would keep
        // the earlier shape's edges.
        TestGame game(OnScreen(c.pixels));
        World& w = game.world();
        const Camera& camera = *Camera::Main(w);
        // Half width is half height times the aspect: at 16:9 a half height of 5.4 gives 5.4 *
        // 1920 / 1080 = 9.6.
        const float halfH = camera.orthographicSize(), halfW = halfH * c.pixels.x / c.pixels.y;
        LeftBound* left;
        RightBound* right;
        TopBound* top;
        BotBound* bot;
        ScalePosition* scaled;
        ScaleScale* sized;
        // The start has a z of 5, so the zero expected later shows that the anchor flattens depth
        // and did not just keep it. An anchor replaces one axis with the edge and adds its offset
        // on both: here y becomes 1 + 0.2 = 1.2.
        GameObject* l = Placed(w, {3, 1, 5}, &left, {0.5f, 0.2f});
        GameObject* r = Placed(w, {3, 1, 5}, &right, {-0.5f, 0});
        GameObject* t = Placed(w, {3, 1, 5}, &top, {0, -0.4f});
        GameObject* b = Placed(w, {3, 1, 5}, &bot, {0.1f, 0.3f});
        GameObject* p = Placed(w, {4, 2, 5}, &scaled);
        // Only x is switched on, so the y of 2 must come through unscaled.
        scaled->isScaleX = true;
        GameObject* s = Placed(w, {0, 0, 0}, &sized);
        s->transform().SetLocalScale({2, 2, 2});
        game.Step();
        const Vec3 cam = camera.transform().position();
        EXPECT_NEAR(l->transform().position().x, cam.x - halfW + 0.5f, 1e-4);
        EXPECT_NEAR(l->transform().position().y, 1.2f, 1e-4);
        EXPECT_EQ(l->transform().position().z, 0);
        EXPECT_NEAR(r->transform().position().x, cam.x + halfW - 0.5f, 1e-4);
        EXPECT_NEAR(t->transform().position().y, cam.y + halfH - 0.4f, 1e-4);
        EXPECT_NEAR(t->transform().position().x, 3, 1e-4);
        EXPECT_NEAR(b->transform().position().y, cam.y - halfH + 0.3f, 1e-4);
        EXPECT_NEAR(b->transform().position().x, 3.1f, 1e-4);
        const float k = ScaleCamera::Scale();
        // The factor is the scaler's reciprocal when that is below 1, and otherwise 1. A scaler of
        // 0.8 would give 1.25 and move the x of 4 to 5.
        EXPECT_FLOAT_EQ(k, ScaleCamera::Scaler() < 1 ? 1 / ScaleCamera::Scaler() : 1.0f);
        EXPECT_NEAR(p->transform().position().x, 4 * k, 1e-4);
        EXPECT_NEAR(p->transform().position().y, 2, 1e-4);
        EXPECT_EQ(p->transform().position().z, 0);
        EXPECT_NEAR(s->transform().localScale().x, 2 * k, 1e-4);
        // Moving a marker later moves nothing.
        UiManager::Instance()->leftBound->transform().SetPosition({-99, 0, 0});
        game.Step();
        EXPECT_NEAR(l->transform().position().x, cam.x - halfW + 0.5f, 1e-4);
    }
}

TEST(DecorativeMovers, ScrollRightAtTwoUnitsASecondAndSpinAboutY) {
    TestGame game{{}};
    World& w = game.world();
    AutoScroll* scroll;
    Rotate* spin;
    GameObject* a = Placed(w, {0, 1, 0}, &scroll);
    GameObject* b = Placed(w, {0, 0, 0}, &spin);
    // Non-zero x and z angles would reveal a spin that overwrites the other two axes.
    b->transform().SetLocalEulerAngles({10, 0, 30});
    // The baselines are read after a first step, so start-up work does not count as movement.
    game.Step();
    const float x0 = a->transform().position().x;
    const float y0 = b->transform().localEulerAngles().y;
    game.RunFor(1);
    // The tolerances are small slices of time: 0.05 units is 25 ms of scrolling, and 2 degrees is
    // 20 ms of spinning.
    EXPECT_NEAR(a->transform().position().x - x0, 2, 0.05);
    EXPECT_NEAR(b->transform().localEulerAngles().y - y0, 100, 2);
    EXPECT_NEAR(b->transform().localEulerAngles().x, 10, 1e-4);
    EXPECT_NEAR(b->transform().localEulerAngles().z, 30, 1e-4);
}

// Whatever the window's shape, the camera sees the whole 16:9 play field (19.2 x 10.8 units round its
// centre): narrower screens see more height, wider ones more width. So the train and its gun stay in sight
// in a portrait window, and after the window is turned.
TEST(ScreenFitAnchors, TheCameraKeepsThePlayFieldInSightAtEveryShape) {
    struct Case {
        const char* what;
        Vec2 pixels;
        float halfHeight;  // what the camera sees, in world units
    };
    // The half height is the larger of 10.8 / 2 = 5.4 and 9.6 divided by the aspect. At 4:3 that
    // is 9.6 / 1.3333 = 7.2, in portrait 9.6 / 0.5625 = 17.0667, while 21:9 needs only 4.11 and so
    // stays at 5.4.
    const Case cases[] = {
        {"16:9", {1920, 1080}, 5.4f},
        {"4:3", {1440, 1080}, 7.2f},
        {"21:9", {2520, 1080}, 5.4f},
        {"portrait 9:16", {1080, 1920}, 17.0667f},
    };
    // Viewport coordinates run from 0 to 1 across the view. This tests a single point, so it says
    // nothing about how far an object's picture reaches around it.
    auto inSight = [](const Camera& camera, Vec3 p) {
        Vec3 v = camera.WorldToViewportPoint(p);
        return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game(OnScreen(c.pixels));
        game.Step();
        const Camera& camera = *Camera::Main(game.world());
        EXPECT_NEAR(camera.orthographicSize(), c.halfHeight, 1e-3);
        EXPECT_GE(camera.viewWidth(), 19.2f - 1e-3f);
        EXPECT_GE(camera.viewHeight(), 10.8f - 1e-3f);
        TrainController& train = *TrainController::Instance();
        EXPECT_TRUE(inSight(camera, train.transform().position()));
        EXPECT_TRUE(inSight(camera, train.gun->transform().position()));
        // The station's gates stand at the field's sides, in sight too.
        Station& station = *LevelManager::Instance()->station;
        EXPECT_TRUE(inSight(camera, station.leftGate->transform().position()));
        EXPECT_TRUE(inSight(camera, station.rightGate->transform().position()));

        // The HUD's top band spans the screen's whole width.
        const Transform* shade = UiManager::Instance()->inGamePopup->transform().Find("TopShade");
        ASSERT_TRUE(shade);
        EXPECT_NEAR(shade->gameObject().GetComponent<RectTransform>()->screenRect().width, c.pixels.x, 1);

        // Turned to the other shape: the camera follows.
        game.world().SetScreenSize({c.pixels.y, c.pixels.x});
        // The fit is asked for explicitly after the size changes, and no step runs before the
        // checks. From 1920x1080 to 1080x1920 the half height has to grow from 5.4 to 17.0667 to
        // keep the field's width.
        ScaleCamera::Instance()->FitScreen();
        EXPECT_GE(camera.viewWidth(), 19.2f - 1e-3f);
        EXPECT_GE(camera.viewHeight(), 10.8f - 1e-3f);
        EXPECT_TRUE(inSight(camera, train.gun->transform().position()));
    }
}

// On the home screen at every window shape the buttons stand on the screen, clear of the bottom banner's
// room, and the play button stays under the track the train's wheels roll on.
TEST(ScreenFitAnchors, TheHomeButtonsKeepClearOfTheBannerAndTheTrain) {
    const Vec2 shapes[] = {{1920, 1080}, {1440, 1080}, {2520, 1080}, {1080, 1920}, {1280, 720}};
    for (Vec2 pixels : shapes) {
        SCOPED_TRACE(testing::Message() << pixels.x << "x" << pixels.y);
        TestGame game(OnScreen(pixels));
        LevelManager::Instance()->SetupNewLevel();
        UiManager::Instance()->ChangeInGameToHome();
        // The rectangles below are read after a frame on the home screen.
        game.Step();
        const UiRect banner = BannerFrame::On(pixels);
        const GameObject* track = game.world().Find("Track");
        ASSERT_TRUE(track);
        // The rail's height is converted to pixels so that it can be compared with the button's
        // rectangle; 0.03 units are added to the track's own position.
        const float railTop =
            Camera::Main(game.world())->WorldToScreenPoint({0, track->transform().position().y + 0.03f, 0}).y;
        for (const char* name : {"StartLevelButton", "GunShopButton", "SkinShopButton", "SettingButton"}) {
            SCOPED_TRACE(name);
            const Transform* button = UiManager::Instance()->homePage->transform().Find(name);
            ASSERT_TRUE(button);
            const UiRect r = button->gameObject().GetComponent<RectTransform>()->screenRect();
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, pixels.x);
            EXPECT_LE(r.y + r.height, pixels.y);
            // Screen y grows upwards and the banner lies along the bottom, so one vertical
            // comparison is enough. The comparisons are strict: a button whose bottom edge just
            // touches the banner's top is still clear.
            const bool overlapsBanner =
                r.x < banner.x + banner.width && banner.x < r.x + r.width && r.y < banner.y + banner.height;
            EXPECT_FALSE(overlapsBanner) << "bottom " << r.y << ", banner top " << banner.height;
            // Only the start button is held below the rail. The name is a plain character pointer,
            // so it is turned into a string to compare the text and not the address.
            if (std::string(name) == "StartLevelButton") {
                EXPECT_LE(r.y + r.height, railTop);
            }
        }
    }
}
