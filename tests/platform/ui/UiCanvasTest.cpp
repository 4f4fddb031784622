/*
 * Exercises the canvas UI from layout to drawing and touch. A scene helper supplies a world with a
 * canvas, the tests place elements on it, and positions are then read either from the rect
 * transforms or from the draw list that the UI system collects. The two routes have to agree, and
 * several tests change something between reads to show that results follow without stale values.
 * Text runs, image fill and tweened UI values are checked along the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEffect.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

using namespace rg;
using rgtest::UiScene;

namespace {

// Stands in for something the renderer draws itself inside the UI (a screen-space skeleton).
class Figure : public Component {};

void ExpectVec(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(UiCanvas, ScaleAndSizeForScreenAndMatch) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
        Vec2 canvasSize;
    };
    // The scale comes from the ratios to a 1920x1080 reference: width for match 0, height for
    // match 1. In between they blend as powers, so 0.5 on a 2340 wide screen gives sqrt(1.21875 *
    // 1), about 1.104, where a plain average would give 1.109. The canvas size is the screen
    // divided by that scale.
    const std::vector<Case> cases = {
        {{1920, 1080}, 0, 1, {1920, 1080}},
        {{1920, 1080}, 1, 1, {1920, 1080}},
        {{2340, 1080}, 0, 2340.0f / 1920, {1920, 1080 * 1920.0f / 2340}},  // wide, width matched
        {{2340, 1080}, 1, 1, {2340, 1080}},                                // wide, height matched
        {{1440, 1080}, 0, 0.75f, {1920, 1440}},                            // 4:3, width matched
        {{1440, 1080}, 1, 1, {1440, 1080}},                                // 4:3, height matched
        {{3840, 2160}, 0.5f, 2, {1920, 1080}},
        {{2340, 1080},
         0.5f,
         std::sqrt(2340.0f / 1920),
         {2340 / std::sqrt(2340.0f / 1920), 1080 / std::sqrt(2340.0f / 1920)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        UiScene s(c.screen);
        s.canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectVec(s.canvas->canvasSize(), c.canvasSize, 0.05f);
        // A full-screen stretched element covers exactly the screen.
        RectTransform* full = s.Element("Full", {0, 0}, {0, 0});
        // Anchors spread to opposite corners with a zero size delta make the element as big as its
        // parent.
        full->SetAnchors({0, 0}, {1, 1});
        s.Step();
        EXPECT_EQ(full->screenRect(), (UiRect{0, 0, c.screen.x, c.screen.y}));
    }
}

TEST(UiCanvas, CornerAnchoredElementsFollowTheirCornerWhenTheScreenChanges) {
    UiScene s;
    // Matching the height keeps the scale at 1, because the screens below are all 1080 high.
    // Canvas units and pixels are then the same, and the expected numbers can be read directly.
    s.canvas->SetMatchWidthOrHeight(1);
    RectTransform* topRight = s.Element("TopRight", {0, 0}, {100, 50});
    topRight->SetAnchors({1, 1}, {1, 1});
    topRight->SetPivot({1, 1});
    topRight->SetAnchoredPosition({-20, -10});
    RectTransform* child = s.Element("Child", {0, 0}, {10, 10}, &topRight->transform());
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition({5, 5});

    // Ends on the size it began with, so an error that builds up from one resize to the next would
    // show on the last pass.
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{2340, 1080}, Vec2{1440, 1080}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        s.world.SetScreenSize(screen);
        s.Step();
        // The pivot is the top right corner, 20 in and 10 down from the screen's. The left edge is
        // thus width - 20 - 100 and the bottom edge height - 10 - 50.
        EXPECT_EQ(topRight->screenRect(), (UiRect{screen.x - 120, screen.y - 60, 100, 50}));
        ExpectVec(topRight->anchoredPosition(), {-20, -10});
        ExpectVec(child->screenPosition(), {screen.x - 120 + 5, screen.y - 60 + 5});
    }
}

TEST(UiCanvas, ResizingAParentKeepsTheChildrensAnchoredPositions) {
    UiScene s;
    RectTransform* panel = s.Element("Panel", {0, 0}, {400, 200});
    RectTransform* corner = s.Element("Corner", {0, 0}, {20, 20}, &panel->transform());
    corner->SetAnchors({0, 1}, {0, 1});
    corner->SetAnchoredPosition({10, -10});
    // With spread anchors the size delta is added to the parent's size, so -20 means 20 smaller
    // than the panel: 600 - 20 = 580 and 300 - 20 = 280.
    RectTransform* stretched = s.Element("Stretched", {0, 0}, {-20, -20}, &panel->transform());
    stretched->SetAnchors({0, 0}, {1, 1});

    // Nothing is stepped after this call: the children must report their new places as soon as
    // they are asked. The panel's top left corner moves to (660, 690), which puts the corner
    // element at (670, 680).
    panel->SetSizeDelta({600, 300});
    ExpectVec(corner->anchoredPosition(), {10, -10});
    ExpectVec(corner->screenPosition(), UiScene::kCentre + Vec2{-300 + 10, 150 - 10});
    ExpectVec(stretched->size(), {580, 280});
    EXPECT_EQ(stretched->screenRect(), (UiRect{960 - 290, 540 - 140, 580, 280}));
}

TEST(UiCanvas, CameraCanvasLinesUpWithTheWorld) {
    // The screen-edge markers of the game read world positions from UI anchored to the screen edges.
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{2340, 1080}, Vec2{1440, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        UiScene s(screen);
        GameObject* camObject = s.world.CreateObject("Main Camera");
        camObject->SetTag("MainCamera");
        camObject->transform().SetPosition({2, 1, -10});
        camObject->AddComponent<Camera>()->SetOrthographicSize(5);
        s.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        // The camera stands at z -10, so a plane 10 in front of it lies at z 0, where the
        // elements' world positions are expected.
        s.canvas->planeDistance = 10;
        s.canvas->SetMatchWidthOrHeight(1);
        RectTransform* right = s.Element("RightBound", {0, 0}, {10, 10});
        right->SetAnchors({1, 0.5f}, {1, 0.5f});
        RectTransform* top = s.Element("TopBound", {0, 0}, {10, 10});
        top->SetAnchors({0.5f, 1}, {0.5f, 1});
        s.Step();

        // Half the view's width in world units. Counted from the camera at (2, 1), the right edge
        // is at 2 + halfWidth and the top edge at 1 + 5 = 6.
        float halfWidth = 5 * screen.x / screen.y;
        Vec3 r = right->transform().position(), t = top->transform().position();
        EXPECT_NEAR(r.x, 2 + halfWidth, 1e-3f);
        EXPECT_NEAR(r.y, 1, 1e-3f);
        EXPECT_NEAR(r.z, 0, 1e-3f);
        EXPECT_NEAR(t.x, 2, 1e-3f);
        EXPECT_NEAR(t.y, 6, 1e-3f);
        ExpectVec(right->screenPosition(), {screen.x, screen.y / 2}, 0.05f);
        // A screen point turned into an anchored position lands the element under that point.
        RectTransform* marker = s.Element("Marker", {0, 0}, {10, 10});
        // The anchored position is relative to the element's anchors, so the conversion is asked
        // of the marker itself. Reading its screen position back checks the full round trip.
        marker->SetAnchoredPosition(marker->ScreenToAnchoredPosition({300, 200}));
        ExpectVec(marker->screenPosition(), {300, 200}, 0.05f);
    }
}

TEST(UiCanvas, DrawListOrdersLayersAndMultipliesAlphaThroughGroups) {
    UiScene s;
    // Created before the other elements but sorted at 10, so the popup has to come last in the
    // list: sorting order outweighs creation order.
    Canvas* overlay = s.NewCanvas("Overlay", 10);
    Image* popup = s.ImageAt("Popup", {0, 0}, {100, 100}, &overlay->transform());
    RectTransform* panel = s.Element("Panel", {0, 0}, {400, 400});
    panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = s.Element("Inner", {0, 0}, {300, 300}, &panel->transform());
    inner->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* icon = s.ImageAt("Icon", {0, 0}, {50, 50}, &inner->transform());
    icon->SetColor({1, 0, 0, 0.8f});
    RectTransform* isolated = s.Element("Isolated", {0, 0}, {50, 50}, &inner->transform());
    auto* reset = isolated->gameObject().AddComponent<CanvasGroup>();
    // Cuts the chain of groups here. The image on this same object gets 0.9 alone, while the icon
    // beside it gets 0.8 * 0.5 * 0.5 = 0.2.
    reset->ignoreParentGroups = true;
    reset->SetAlpha(0.9f);
    Image* loose = isolated->gameObject().AddComponent<Image>();
    Image* hidden = s.ImageAt("Hidden", {0, 0}, {50, 50});
    hidden->gameObject().SetActive(false);

    std::vector<UiDrawItem> items;
    UiSystem::Of(s.world).CollectDrawList(items);
    std::vector<const Graphic*> order;
    for (const UiDrawItem& i : items)
        order.push_back(i.graphic);
    // Drawn back to front. The inactive image is missing, and the groups' own objects add no
    // entries, as they carry no graphic.
    EXPECT_EQ(order, (std::vector<const Graphic*>{icon, loose, popup}));
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-6f);
    EXPECT_EQ(items[0].color.r, 1);
    EXPECT_NEAR(items[1].color.a, 0.9f, 1e-6f);
    EXPECT_EQ(items[2].sortingOrder, 10);
    // A 50 pixel square centred on (960, 540), so its lower left corner is 25 less on both axes.
    EXPECT_EQ(items[0].rect, (UiRect{935, 515, 50, 50}));
}

TEST(UiCanvas, GreyOutReachesTheGraphicsOfALockedButtonAndOfAnEffect) {
    UiScene s;
    Button* locked = s.ButtonAt("Locked", {-300, 0}, {100, 100});
    Image* label = s.ImageAt("Label", {0, 0}, {50, 50}, &locked->transform());
    locked->SetInteractable(false);
    Button* open = s.ButtonAt("Open", {0, 0}, {100, 100});
    RectTransform* effectRoot = s.Element("Effect", {300, 0}, {100, 100});
    effectRoot->gameObject().AddComponent<UiEffect>()->effect = UiEffect::Effect::Grayscale;
    Image* underEffect = s.ImageAt("UnderEffect", {0, 0}, {50, 50}, &effectRoot->transform());

    std::vector<UiDrawItem> items;
    UiSystem::Of(s.world).CollectDrawList(items);
    // Refers to `items` by reference, so after a second collection it looks at the new list. It
    // returns the first match, which means collecting must replace the old entries and not append
    // to them.
    auto greyOf = [&](const Graphic* g) {
        for (const UiDrawItem& i : items)
            if (i.graphic == g) return i.grey;
        ADD_FAILURE() << "not drawn";
        return false;
    };
    EXPECT_TRUE(greyOf(locked->gameObject().GetComponent<Image>()));
    EXPECT_TRUE(greyOf(label));
    EXPECT_FALSE(greyOf(open->gameObject().GetComponent<Image>()));
    EXPECT_TRUE(greyOf(underEffect));
    // Unlocking has to clear the grey from the child as well, so the state is worked out again on
    // every collection.
    locked->SetInteractable(true);
    UiSystem::Of(s.world).CollectDrawList(items);
    EXPECT_FALSE(greyOf(label));
}

TEST(UiCanvas, TextSplitsSpriteTagsIntoRuns) {
    using Run = Text::Run;
    using K = Run::Kind;
    struct Case {
        const char* text;
        std::vector<Run> runs;
    };
    // A text run carries its characters and -1; a sprite run carries an index and no characters.
    // Spellings with quotes or `index` are accepted too. A tag that has no number, is never closed
    // or is of another kind stays in the text as typed, and the text around it is not split.
    const std::vector<Case> cases = {
        {"+15<sprite=0>", {{K::Text, "+15", -1}, {K::Sprite, "", 0}}},
        {"<sprite=1>", {{K::Sprite, "", 1}}},
        {"剩余能力: 3", {{K::Text, "剩余能力: 3", -1}}},
        {"a<sprite=12>b<sprite index=2>",
         {{K::Text, "a", -1}, {K::Sprite, "", 12}, {K::Text, "b", -1}, {K::Sprite, "", 2}}},
        {"<sprite=\"3\"> x", {{K::Sprite, "", 3}, {K::Text, " x", -1}}},
        {"<sprite=x>y", {{K::Text, "<sprite=x>y", -1}}},
        {"7<sprite=1", {{K::Text, "7<sprite=1", -1}}},
        {"<b>1</b>", {{K::Text, "<b>1</b>", -1}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::Parse(c.text), c.runs);
    }
    UiScene s;
    auto* t = s.Element("T", {0, 0}, {10, 10})->gameObject().AddComponent<Text>();
    t->SetText("0<sprite=1>");
    // A second text of the same shape must replace the first one's characters, not add to its
    // runs.
    t->SetText("9<sprite=1>");
    EXPECT_EQ(t->runs(), (std::vector<Run>{{K::Text, "9", -1}, {K::Sprite, "", 1}}));
    // One label through every case, in order and back: its runs are rewritten in place, never left over.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < cases.size(); ++i) {
            // The second pass goes backwards, so a case follows a different neighbour than before.
            // Going from many runs to few would expose leftovers, and from few to many would
            // expose missing ones.
            const Case& c = cases[pass == 0 ? i : cases.size() - 1 - i];
            SCOPED_TRACE(std::string("again: ") + c.text);
            t->SetText(c.text);
            EXPECT_EQ(t->runs(), c.runs);
        }
}

TEST(UiCanvas, ImageNativeSizeFillAndAspect) {
    UiScene s;
    UiSystem::Of(s.world).SetSpriteSize("coin", {64, 32});
    Image* img = s.ImageAt("Img", {0, 0}, {10, 10});
    RectTransform& r = img->rectTransform();
    r.SetAnchors({0, 0}, {1, 0});  // stretched: native size collapses the anchors
    img->SetSprite("coin");
    img->SetNativeSize();
    ExpectVec(r.size(), {64, 32});
    EXPECT_EQ(r.anchorMax(), r.anchorMin());

    // No size is registered under this name, so the native size call leaves the rect at 64 by 32.
    img->SetSprite("missing");
    img->SetNativeSize();
    ExpectVec(r.size(), {64, 32});

    // Fill is clamped to 0 to 1 when it is set. Whether it affects the picture depends on the
    // type: the amount is 0 here, yet a simple image still shows whole until it becomes a filled
    // one.
    img->SetFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1);
    img->SetFillAmount(-1);
    EXPECT_EQ(img->fillAmount(), 0);
    EXPECT_EQ(img->visibleFill(), 1) << "a simple image shows all of its sprite";
    img->type = Image::Type::Filled;
    EXPECT_EQ(img->visibleFill(), 0);

    // The aspect needs a sprite of known size. 64 by 32 is two to one, so in a 100 by 100 box it
    // becomes 100 by 50, centred with (100 - 50) / 2 = 25 below and above.
    img->SetSprite("coin");
    img->preserveAspect = true;
    EXPECT_EQ(img->DrawRect({0, 0, 100, 100}), (UiRect{0, 25, 100, 50}));
    img->preserveAspect = false;
    EXPECT_EQ(img->DrawRect({0, 0, 100, 100}), (UiRect{0, 0, 100, 100}));
}

TEST(UiCanvas, DrawListGeometryAgreesWithTheTransformChain) {
    // The draw list carries geometry down the tree; it must land where each element's own transform chain
    // puts it, through a camera canvas, scales, turns and a tilt out of the screen's plane.
    UiScene s({2340, 1080});
    GameObject* cam = s.world.CreateObject("Cam");
    cam->transform().SetPosition({1, 2, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(6);
    s.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    s.canvas->SetMatchWidthOrHeight(0.3f);
    RectTransform* panel = s.Element("Panel", {100, -50}, {400, 300});
    panel->SetLocalScale({1.5f, 0.75f, 1});
    panel->transform().SetLocalEulerAngles({0, 0, 30});
    Image* turned = s.ImageAt("Turned", {20, 10}, {80, 40}, &panel->transform());
    // Spread over the left half of the panel's width and its full height, with a pivot at a
    // corner. Its size thus depends on the panel, and its turn is not about its middle.
    turned->rectTransform().SetAnchors({0, 0}, {0.5f, 1});
    turned->rectTransform().SetPivot({0, 1});
    turned->transform().SetLocalEulerAngles({0, 0, -75});
    RectTransform* tilted = s.Element("Tilted", {-60, 0}, {100, 100}, &panel->transform());
    // The 40 degrees about y tilt this element out of the canvas plane, so its child cannot be
    // placed by a flat 2D transform alone.
    tilted->transform().SetLocalEulerAngles({0, 40, 10});
    Image* underTilt = s.ImageAt("UnderTilt", {10, 10}, {30, 30}, &tilted->transform());
    underTilt->transform().SetLocalEulerAngles({0, 0, 20});
    s.Step();

    std::vector<UiDrawItem> items;
    UiSystem::Of(s.world).CollectDrawList(items);
    // Only the two images are drawn; the panel and the tilted element between them carry no
    // graphic but still shape the result.
    ASSERT_EQ(items.size(), 2u);
    std::vector<Vec2> middles;
    for (const UiDrawItem& item : items) {
        SCOPED_TRACE(item.component->gameObject().name());
        Vec2 expected[4];
        // The reference answer, taken from the element itself. Opposite corners 0 and 2 then give
        // the middle even when the shape is turned.
        item.component->gameObject().GetComponent<RectTransform>()->GetScreenCorners(expected);
        for (int i = 0; i < 4; ++i)
            ExpectVec(item.corners[i], expected[i], 0.05f);
        // A touch at the middle of each finds it.
        Vec2 middle = (expected[0] + expected[2]) / 2;
        EXPECT_EQ(UiSystem::Of(s.world).Raycast(middle), &item.component->gameObject());
        middles.push_back(middle);
    }
    // Several points in one walk find what each finds alone, a miss included.
    middles.push_back({5, 5});
    // Pre-filled with the panel, which no ray should report, so a miss that left its slot
    // unwritten would show up instead of passing as null.
    std::vector<GameObject*> hits(middles.size(), &panel->gameObject());
    UiSystem::Of(s.world).Raycast(middles, hits);
    for (size_t i = 0; i < middles.size(); ++i)
        EXPECT_EQ(hits[i], UiSystem::Of(s.world).Raycast(middles[i])) << i;
    EXPECT_EQ(hits.back(), nullptr);
}

TEST(UiCanvas, WorldSpaceCanvasRidesOnItsObject) {
    // An enemy's health bar: a small canvas under the enemy, seen through the main camera.
    UiScene s;
    GameObject* cam = s.world.CreateObject("Cam");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    // The view is 10 units high, hence 1080 / 10 = 108 pixels per unit.
    cam->AddComponent<Camera>()->SetOrthographicSize(5);  // 108 px per world unit at 1080 px high
    GameObject* enemy = s.world.CreateObject("Enemy");
    enemy->transform().SetPosition({4, 1, 0});
    // The render mode and size are set between this and the matching end call, so the canvas's
    // hooks first run with the final settings.
    s.world.BeginConstruction();  // as a template builds it: the hooks run once it is set up
    Canvas* bar = s.NewCanvas("HealBar", 0, &enemy->transform());
    bar->renderMode = Canvas::RenderMode::WorldSpace;
    RectTransform::Of(bar->gameObject())->SetSizeDelta({200, 30});
    // Brings the 200 by 30 canvas down to 2 by 0.3 world units, which is 216 by 32.4 pixels.
    bar->transform().SetLocalScale({0.01f, 0.01f, 1});
    s.world.EndConstruction();
    Image* fill = s.ImageAt("Fill", {0, 0}, {0, 0}, &bar->transform());
    fill->rectTransform().SetAnchors({0, 0}, {1, 1});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.4f);
    s.Step();

    EXPECT_EQ(bar->rectTransform().size(), (Vec2{200, 30}));
    UiRect r = fill->rectTransform().screenRect();
    ExpectVec(r.center(), {960 + 4 * 108, 540 + 108}, 0.05f);
    ExpectVec(r.size(), {216, 32.4f}, 0.05f);
    // Moved without a step afterwards: the draw list has to pick up the enemy's new place when it
    // is collected.
    enemy->transform().SetPosition({5, 1, 0});
    std::vector<UiDrawItem> items;
    UiSystem::Of(s.world).CollectDrawList(items);
    ASSERT_EQ(items.size(), 1u);
    ExpectVec(items[0].rect.center(), {960 + 5 * 108, 540 + 108}, 0.05f);
    EXPECT_EQ(static_cast<const Image*>(items[0].graphic)->visibleFill(), 0.4f);
    // The middle of the bar lies beyond the 40% that is filled, yet the touch hits: the whole rect
    // counts, not just the visible part.
    EXPECT_EQ(UiSystem::Of(s.world).Raycast({960 + 5 * 108, 540 + 108}), &fill->gameObject());
    // Resizing the bar keeps the stretched fill filling it.
    bar->rectTransform().SetSizeDelta({100, 30});
    // 100 units at 0.01 are 1 world unit, so the width halves to 108 pixels while the height
    // stays.
    ExpectVec(fill->rectTransform().screenRect().size(), {108, 32.4f}, 0.05f);
}

TEST(UiCanvas, TweensDriveAlphaFillAndSize) {
    UiScene s;
    auto* group = s.Element("Panel", {0, 0}, {100, 100})->gameObject().AddComponent<CanvasGroup>();
    Image* veil = s.ImageAt("Veil", {0, 0}, {100, 100}, &group->transform());
    veil->type = Image::Type::Filled;
    RectTransform* opening = s.Element("Opening", {0, 0}, {0, 0});
    TweenEngine& tweens = s.world.tweens();
    tweens.To([&] { return group->alpha(); }, [&](float a) { group->SetAlpha(a); }, 0.0f, 0.5f)
        .SetEase(Ease::Linear);
    tweens.To([&] { return veil->fillAmount(); }, [&](float f) { veil->SetFillAmount(f); }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .To([&] { return opening->sizeDelta(); }, [&](Vec2 v) { opening->SetSizeDelta(v); }, Vec2{450, 450},
            0.5f)
        .SetEase(Ease::Linear);
    // 15 frames of 1/60 s. The alpha is halfway through its 0.5 s, the fill has lost a quarter of
    // its 1 s run, and the size is half of 450.
    s.Step(15);  // a quarter second
    std::vector<UiDrawItem> items;
    UiSystem::Of(s.world).CollectDrawList(items);
    // Only the veil is an image. It has no alpha of its own to lose, so its drawn alpha shows the
    // group's tweened value arriving in the list.
    ASSERT_EQ(items.size(), 1u);
    // One frame changes the alpha by 1/30, about 0.033, so the margin allows for a single frame of
    // difference.
    EXPECT_NEAR(items[0].color.a, 0.5f, 0.04f);
    EXPECT_NEAR(veil->fillAmount(), 0.75f, 0.02f);
    ExpectVec(opening->size(), {225, 225}, 10);
    s.Step(30);  // three quarters
    // At 0.75 s the two half-second tweens are over and rest exactly on their ends, while the fill
    // is still on its way down.
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_NEAR(veil->fillAmount(), 0.25f, 0.02f);
    ExpectVec(opening->screenRect().size(), {450, 450});
}
