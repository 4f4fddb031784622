#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiScene.h"
#include "platform/ui/FloatingStick.h"
#include "platform/ui/UiSystem.h"

using namespace rg;
using rgtest::UiScene;

namespace {

// A floating stick over the whole screen: a 200 x 200 background (radius 100 px) with a 40 x 40 handle.
struct StickScene : UiScene {
    FloatingStick* stick;
    RectTransform* bg;
    RectTransform* handle;

    StickScene() {
        RectTransform* area = Element("Joystick", {0, 0}, {0, 0});
        area->SetAnchors({0, 0}, {1, 1});
        stick = area->gameObject().AddComponent<FloatingStick>();
        bg = Element("Background", {0, 0}, {200, 200}, &area->transform());
        bg->gameObject().AddComponent<Image>();
        handle = Element("Handle", {0, 0}, {40, 40}, &bg->transform());
        handle->gameObject().AddComponent<Image>();
        stick->background = bg;
        stick->handle = handle;
        Step();  // Start hides the background
    }
};

void ExpectVec(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(UiJoystick, DragFromThePressPointGivesABoundedInputVector) {
    struct Case {
        Vec2 offset;  // drag offset from the press point, pixels
        Vec2 input;
    };
    const float r = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {{100, 0}, {1, 0}}, {{0, -50}, {0, -0.5f}}, {{50, 50}, {0.5f, 0.5f}},
        {{300, 0}, {1, 0}}, {{-400, 400}, {-r, r}}, {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        StickScene s;
        const Vec2 press{500, 300};
        s.Down(press);
        s.Step();
        EXPECT_TRUE(s.bg->gameObject().activeSelf());
        ExpectVec(s.bg->screenPosition(), press, 1e-3f);
        EXPECT_FALSE(s.stick->HasInput()) << "a press alone points nowhere";
        s.Drag(press + c.offset);
        s.Step();
        ExpectVec({s.stick->Horizontal(), s.stick->Vertical()}, c.input);
        EXPECT_LE(s.stick->Direction().Length(), 1 + 1e-5f);
        EXPECT_EQ(s.stick->HasInput(), !(c.input == Vec2{}));
        // The handle sits at the input times the radius (in the background's units).
        ExpectVec(s.handle->anchoredPosition(), c.input * 100, 1e-3f);

        s.Up(press + c.offset);
        s.Step();
        EXPECT_FALSE(s.stick->HasInput());
        ExpectVec(s.stick->Direction(), {0, 0});
        ExpectVec(s.handle->anchoredPosition(), {0, 0});
        EXPECT_FALSE(s.bg->gameObject().activeSelf());
    }
}

TEST(UiJoystick, DeadZoneAndHandleRange) {
    StickScene s;
    s.stick->deadZone = 0.2f;
    s.stick->handleRange = 0.5f;
    s.Down({500, 300});
    s.Step();
    s.Drag({515, 300});
    s.Step();
    EXPECT_FALSE(s.stick->HasInput());
    s.Drag({560, 300});
    s.Step();
    EXPECT_NEAR(s.stick->Horizontal(), 0.6f, 1e-5f);
    ExpectVec(s.handle->anchoredPosition(), {30, 0}, 1e-3f);
}

TEST(UiJoystick, StateClickOffIgnoresTouchesWhileCodeStillDrivesIt) {
    StickScene s;
    s.stick->SetStateClick(false);
    for (Graphic* g : {static_cast<Graphic*>(s.bg->gameObject().GetComponent<Image>()),
                       static_cast<Graphic*>(s.handle->gameObject().GetComponent<Image>())})
        EXPECT_FALSE(g->raycastTarget);
    s.Down({500, 300});
    s.Step();
    s.Drag({600, 300});
    s.Step();
    EXPECT_FALSE(s.stick->HasInput());
    EXPECT_FALSE(s.bg->gameObject().activeSelf());
    s.Up({600, 300});
    s.Step();

    // The tutorial presses and drags it itself.
    s.stick->OnPointerDownCustom({700, 400});
    EXPECT_TRUE(s.bg->gameObject().activeSelf());
    ExpectVec(s.bg->transform().position().xy(), {700, 400});
    s.stick->OnDrag({700, 450});
    ExpectVec(s.stick->Direction(), {0, 0.5f});
    s.stick->OnPointerUpCustom();
    EXPECT_FALSE(s.bg->gameObject().activeSelf());

    s.stick->SetStateClick(true);
    s.Down({500, 300});
    s.Step();
    s.Drag({600, 300});
    s.Step();
    EXPECT_TRUE(s.stick->HasInput());
}

TEST(UiJoystick, APressOnTheShownBackgroundReachesTheStickThroughTheUi) {
    // The shown background is a raycast target drawn over the button under it: the press goes up from the
    // background to the stick, and the button never hears of it.
    StickScene s;
    s.ButtonAt("Under", {0, 0}, {300, 300})->transform().SetAsFirstSibling();
    s.stick->OnPointerDownCustom(UiScene::kCentre);
    s.Down(UiScene::kCentre + Vec2{20, 0});
    s.Step();
    EXPECT_EQ(UiSystem::Of(s.world).input().owner(0), s.stick);
    s.Drag(UiScene::kCentre + Vec2{100, 0});
    s.Step();
    EXPECT_NEAR(s.stick->Horizontal(), 0.8f, 1e-4f);
    s.Up(UiScene::kCentre + Vec2{100, 0});
    s.Step();
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_FALSE(s.stick->HasInput());
}

namespace {
// A game kind that puts the background somewhere of its own choosing before the drag handling runs.
class OffsetStick : public FloatingStick {
protected:
    void PlaceBackground(Vec2 screen) override {
        background->SetAnchoredPosition(background->ScreenToAnchoredPosition(screen + Vec2{-100, 0}));
    }
};
}  // namespace

TEST(UiJoystick, AGameKindPlacesTheBackgroundBeforeTheDrag) {
    UiScene s;
    RectTransform* area = s.Element("Joystick", {0, 0}, {0, 0});
    area->SetAnchors({0, 0}, {1, 1});
    auto* stick = area->gameObject().AddComponent<OffsetStick>();
    stick->background = s.Element("Background", {0, 0}, {200, 200}, &area->transform());
    s.Step();
    s.Down({500, 300});
    s.Step();
    // The centre went 100 px left of the finger, so the press itself already points right, fully.
    EXPECT_NEAR(stick->Horizontal(), 1, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), 0, 1e-5f);
}
