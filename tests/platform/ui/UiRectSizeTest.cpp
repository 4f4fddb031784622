// Rectangle sizes are kept until something they depend on changes: every change of a layout input must
// reach every rectangle below it at once, without a frame in between.
#include <gtest/gtest.h>

#include <functional>

#include "UiScene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace rg;
using rgtest::UiScene;

namespace {

void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// A panel of 400 x 200 on the canvas, a child stretched inside it 10 units from each edge, and a
// grandchild stretched over half the child's width; each size asked for once, so that it is kept.
struct Nest {
    UiScene s;
    RectTransform* panel = s.Element("Panel", {0, 0}, {400, 200});
    RectTransform* other = s.Element("Other", {0, 0}, {100, 60});
    RectTransform* child = Stretched("Child", panel, {0, 0}, {1, 1}, {-20, -20});
    RectTransform* grandchild = Stretched("Grandchild", child, {0, 0}, {0.5f, 1}, {0, 0});
    Nest() {
        ExpectVec(child->size(), {380, 180});
        ExpectVec(grandchild->size(), {190, 180});
    }
    RectTransform* Stretched(const char* name, RectTransform* parent, Vec2 min, Vec2 max, Vec2 delta) {
        RectTransform* r = s.Element(name, {0, 0}, delta, &parent->transform());
        r->SetAnchors(min, max);
        return r;
    }
};

}  // namespace

TEST(UiRectSize, EveryLayoutInputReachesTheRectanglesBelowIt) {
    struct Case {
        const char* name;
        std::function<void(Nest&)> change;
        Vec2 child, grandchild;
    };
    const Case cases[] = {
        {"the parent resized",
         [](Nest& n) {
             n.panel->SetSizeDelta({600, 300});
         },
         {580, 280},
         {290, 280}},
        {"the child's own inset",
         [](Nest& n) {
             n.child->SetSizeDelta({-40, 0});
         },
         {360, 200},
         {180, 200}},
        {"the child's anchors",
         [](Nest& n) {
             n.child->SetAnchors({0, 0}, {0.5f, 1});
         },
         {180, 180},
         {90, 180}},
        {"the grandchild's anchors",
         [](Nest& n) {
             n.grandchild->SetAnchors({0, 0}, {1, 1});
         },
         {380, 180},
         {380, 180}},
        {"the child moved under another panel",
         [](Nest& n) { n.child->transform().SetParent(&n.other->transform()); },
         {80, 40},
         {40, 40}},
        {"the panel stretched over the screen",
         [](Nest& n) {
             n.panel->SetAnchors({0, 0}, {1, 1});
         },
         {2300, 1260},
         {1150, 1260}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nest n;
        c.change(n);
        ExpectVec(n.child->size(), c.child);
        ExpectVec(n.grandchild->size(), c.grandchild);
    }
}

TEST(UiRectSize, ANewScreenReachesTheRectanglesAtTheCanvassRefresh) {
    UiScene s;
    RectTransform* full = s.Element("Full", {0, 0}, {0, 0});
    full->SetAnchors({0, 0}, {1, 1});
    RectTransform* inner = s.Element("Inner", {0, 0}, {-100, -100}, &full->transform());
    inner->SetAnchors({0, 0}, {1, 1});
    ExpectVec(inner->size(), {1820, 980});

    // A new screen is laid out at the canvas's next refresh (the frame's end, or a touch).
    s.world.SetScreenSize({2340, 1080});
    s.canvas->SetMatchWidthOrHeight(1);
    s.Step();
    ExpectVec(full->size(), {2340, 1080});
    ExpectVec(inner->size(), {2240, 980});
}

TEST(UiRectSize, ANestedCanvasBecomesARootWhenTheOuterOneIsSwitchedOff) {
    UiScene s;
    // A canvas inside a panel lays out as the panel's child; once the outer canvas is switched off it
    // is a root of its own and covers the screen.
    RectTransform* panel = s.Element("Panel", {0, 0}, {400, 200});
    Canvas* nested = s.NewCanvas("Nested", 1, &panel->transform());
    nested->rectTransform().SetAnchors({0, 0}, {1, 1});
    nested->rectTransform().SetSizeDelta({0, 0});
    RectTransform* item = s.Element("Item", {0, 0}, {-10, -10}, &nested->transform());
    item->SetAnchors({0, 0}, {1, 1});
    ExpectVec(item->size(), {390, 190});
    EXPECT_FALSE(nested->isRootCanvas());
    s.canvas->SetEnabled(false);
    EXPECT_TRUE(nested->isRootCanvas());
    EXPECT_EQ(item->canvas(), nested);
    ExpectVec(item->size(), {1910, 1070});
    s.canvas->SetEnabled(true);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), s.canvas);
    ExpectVec(item->size(), {390, 190});
}
