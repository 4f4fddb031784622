/*
 * Drives touches through the UI and checks which element receives them and when a button click
 * results. Each test builds its own UiScene, places elements as offsets from the screen centre,
 * sends Down, Drag, Up or Tap at screen points and then reads the recorded button names, its own
 * listener log or the stick's state. Step follows each separate touch event, so the outcome is
 * read only after a frame has handled it. The cases build on one another: first the choice of the
 * topmost element, then the press and release rule, then listeners, and last the barrier and the
 * joystick, which compete with buttons for the same touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/Barrier.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FloatingStick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace rg;
using rgtest::UiScene;

namespace {

// Two buttons, A then B, overlapping at the screen centre; each case changes the scene a little and names
// the button a tap at the centre must reach ("" for none).
struct HitCase {
    const char* name;
    // Runs once both buttons exist and before the tap, so it may reorder, reparent or disable
    // them.
    std::function<void(UiScene&, Button* a, Button* b)> arrange;
    std::string expected;
};

}  // namespace

TEST(UiInput, TopMostElementTakesTheTap) {
    const std::vector<HitCase> cases = {
        {"later sibling is on top", [](UiScene&, Button*, Button*) {}, "B"},
        {"sibling order follows the transform's children",
         [](UiScene&, Button*, Button* b) { b->transform().SetAsFirstSibling(); }, "A"},
        {"a touch on a child without a button goes up to its button",
         [](UiScene& s, Button*, Button* b) {
             // B's centre is at (20, 20), so the offset (-20, -20) under it puts C back on the
             // screen centre, where it covers 25 units each way. The tap therefore lands on C
             // first.
             s.ImageAt("C", {-20, -20}, {50, 50}, &b->transform());
         },
         "B"},
        {"higher sort order wins over hierarchy order",
         [](UiScene& s, Button* a, Button*) {
             Canvas* top = s.NewCanvas("Top", 5);
             a->transform().SetParent(&top->transform(), false);
         },
         "A"},
        {"a lower sort order stays under though created later",
         [](UiScene& s, Button*, Button* b) {
             Canvas* low = s.NewCanvas("Low", -1);
             b->transform().SetParent(&low->transform(), false);
         },
         "A"},
        {"a nested canvas overriding with a lower order sinks under its parent canvas",
         [](UiScene& s, Button*, Button* b) {
             // The holder is created after A, so by hierarchy alone B inside it would still win.
             // Only the overriding order of -1 can bring A to the top.
             RectTransform* holder = s.Element("Holder", {0, 0}, {400, 400});
             b->transform().SetParent(&holder->transform(), false);
             auto* nested = holder->gameObject().AddComponent<Canvas>();
             nested->overrideSorting = true;
             nested->sortingOrder = -1;
         },
         "A"},
        {"a nested canvas overriding sorting lifts its subtree",
         [](UiScene& s, Button* a, Button*) {
             RectTransform* holder = s.Element("Holder", {0, 0}, {400, 400});
             // Placed first, the holder puts A beneath B in hierarchy order, so a click on A can
             // come only from the nested canvas's order of 3.
             holder->transform().SetAsFirstSibling();
             a->transform().SetParent(&holder->transform(), false);
             auto* nested = holder->gameObject().AddComponent<Canvas>();
             nested->overrideSorting = true;
             nested->sortingOrder = 3;
         },
         "A"},
        {"a nested canvas without override stays in hierarchy order",
         [](UiScene& s, Button* a, Button*) {
             RectTransform* holder = s.Element("Holder", {0, 0}, {400, 400});
             holder->transform().SetAsFirstSibling();
             a->transform().SetParent(&holder->transform(), false);
             // Same layout as the case before, but overrideSorting is left alone: the 3 must then
             // have no effect and B stays on top.
             holder->gameObject().AddComponent<Canvas>()->sortingOrder = 3;
         },
         "B"},
        {"a canvas group that lets raycasts through uncovers what lies under",
         [](UiScene&, Button*, Button* b) {
             b->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         "A"},
        {"a group above the parent lets raycasts through the whole subtree",
         [](UiScene& s, Button*, Button* b) {
             RectTransform* holder = s.Element("Holder", {0, 0}, {400, 400});
             b->transform().SetParent(&holder->transform(), false);
             holder->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         "A"},
        {"a graphic that is no raycast target is skipped",
         [](UiScene&, Button*, Button* b) { b->gameObject().GetComponent<Image>()->raycastTarget = false; },
         "A"},
        {"an inactive element is skipped",
         [](UiScene&, Button*, Button* b) { b->gameObject().SetActive(false); }, "A"},
        {"a covering image without a button still takes the touch",
         [](UiScene& s, Button*, Button*) {
             // Neither the cover nor its parents hold a button, so the tap ends here and does not
             // go on to the buttons below.
             s.ImageAt("Cover", {0, 0}, {500, 500});
         },
         ""},
        {"a label on top lets the touch through by default",
         [](UiScene& s, Button*, Button*) {
             // As large as the cover in the previous case; the different result comes from Text
             // not being a raycast target unless asked.
             s.Element("Label", {0, 0}, {500, 500})->gameObject().AddComponent<Text>()->SetText("x");
         },
         "B"},
        {"a non-interactable button on top swallows the tap without clicking",
         [](UiScene&, Button*, Button* b) { b->SetInteractable(false); }, ""},
        {"a canvas group that is not interactable stops its buttons",
         [](UiScene&, Button*, Button* b) {
             // Only interactable changes, so B still catches the touch: the tap is lost and does
             // not drop through to A.
             b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
         },
         ""},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        Button* a = s.ButtonAt("A", {0, 0}, {200, 200});
        // Created second, B is the later sibling. A spans -100 to 100 around the centre and B -80
        // to 120, so both contain the tap point.
        Button* b = s.ButtonAt("B", {20, 20}, {200, 200});
        c.arrange(s, a, b);
        s.Tap(UiScene::kCentre);
        // Comparing the whole list also fails if both buttons click or one clicks twice.
        std::vector<std::string> expected;
        if (!c.expected.empty()) expected.push_back(c.expected);
        EXPECT_EQ(s.clicks, expected);
    }
}

TEST(UiInput, ClickNeedsTheReleaseOverThePressedButton) {
    struct Case {
        const char* name;
        Vec2 down, drag, up;
        std::vector<std::string> expected;
    };
    // Each button reaches 100 px either side of its centre, so A spans -400 to -200 and B 200 to
    // 400 from the screen centre, with a gap between them.
    const Vec2 onA = UiScene::kCentre + Vec2{-300, 0}, onB = UiScene::kCentre + Vec2{300, 0};
    const Vec2 empty = {50, 50};
    const std::vector<Case> cases = {
        {"press and release on A", onA, onA, onA, {"A"}},
        {"slide off A before release", onA, empty, empty, {}},
        {"slide from A to B", onA, onB, onB, {}},
        {"slide off A and back", onA, empty, onA, {"A"}},
        {"press on nothing and slide onto B", empty, onB, onB, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        s.ButtonAt("A", {-300, 0}, {200, 200});
        s.ButtonAt("B", {300, 0}, {200, 200});
        s.Down(c.down);
        s.Step();
        // Leaving the button in mid-press does not by itself cancel the click: the case that
        // slides off A and back still expects one.
        s.Drag(c.drag);
        s.Step();
        s.Up(c.up);
        s.Step();
        EXPECT_EQ(s.clicks, c.expected);
    }
}

TEST(UiInput, ReplacingListenersLeavesExactlyOneAction) {
    UiScene s;
    Button* b = s.ButtonAt("B", {0, 0}, {200, 200});
    std::vector<std::string> calls;
    // The game's pattern: every time the action changes, the old listeners go first.
    for (const char* action : {"first", "second", "third"}) {
        b->onClick.RemoveAllListeners();
        // The action is captured by value because the loop variable is gone by the time the tap
        // runs the listener.
        b->onClick.AddListener([&calls, action] { calls.push_back(action); });
    }
    s.Tap(UiScene::kCentre);
    EXPECT_EQ(calls, std::vector<std::string>{"third"});
    EXPECT_EQ(b->onClick.listenerCount(), 1);
}

TEST(UiInput, AListenerThatReplacesItselfRunsOnceAndTheNewOneRunsNextTime) {
    UiScene s;
    Button* b = s.ButtonAt("B", {0, 0}, {200, 200});
    b->onClick.RemoveAllListeners();
    std::vector<std::string> calls;
    b->onClick.AddListener([&] {
        calls.push_back("old");
        // The list is changed while onClick is still calling this listener. The replacement must
        // not run within the same click, or the first tap would log both "old" and "new".
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([&] { calls.push_back("new"); });
    });
    s.Tap(UiScene::kCentre);
    EXPECT_EQ(calls, std::vector<std::string>{"old"});
    s.Tap(UiScene::kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "new"}));
}

TEST(UiInput, BarrierSwallowsEveryNewTouchUntilHidden) {
    UiScene s;
    s.ButtonAt("A", {0, 0}, {200, 200});
    auto* stick = s.world.CreateObject("Stick", &s.canvas->transform())->AddComponent<FloatingStick>();
    RectTransform* bg = s.Element("Bg", {0, 0}, {200, 200}, &stick->transform());
    stick->background = bg;
    GameObject* barrier = s.world.CreateObject("Barrier", &s.canvas->transform());
    barrier->AddComponent<Barrier>();
    barrier->transform().SetAsFirstSibling();  // wherever it sits, it takes everything
    // Lets the stick start and hide its background, which the check below relies on.
    s.Step();

    s.Tap(UiScene::kCentre);
    // This point lies outside A, so without the barrier the press would fall through to the stick
    // and show its background.
    s.Down({100, 100});
    s.Step();
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_FALSE(bg->gameObject().activeSelf()) << "the joystick saw a swallowed press";
    // Ends the held touch before the barrier goes, so the next tap starts as a fresh press.
    s.Up({100, 100});
    s.Step();

    barrier->SetActive(false);
    s.Tap(UiScene::kCentre);
    // Exactly one entry: the tap swallowed earlier is not delivered late.
    EXPECT_EQ(s.clicks, std::vector<std::string>{"A"});
}

TEST(UiInput, BarrierShownDuringAPressCancelsTheClick) {
    UiScene s;
    s.ButtonAt("A", {0, 0}, {200, 200});
    GameObject* barrier = s.world.CreateObject("Barrier", &s.canvas->transform());
    barrier->AddComponent<Barrier>();
    // Hidden at first, so that the press itself lands on A.
    barrier->SetActive(false);
    s.Down(UiScene::kCentre);
    s.Step();
    barrier->SetActive(true);
    // Released at the very point of the press, so only the barrier can account for the missing
    // click.
    s.Up(UiScene::kCentre);
    s.Step();
    EXPECT_TRUE(s.clicks.empty());
}

TEST(UiInput, TouchesNoElementTakesFallThroughToTheJoystick) {
    UiScene s;
    s.ButtonAt("A", {0, 0}, {200, 200});
    auto* stick = s.world.CreateObject("Stick", &s.canvas->transform())->AddComponent<FloatingStick>();
    RectTransform* bg = s.Element("Bg", {0, 0}, {200, 200}, &stick->transform());
    stick->background = bg;
    s.Step();

    s.Down(UiScene::kCentre);  // on the button: the stick stays out of it
    s.Step();
    // 150 px is past A's right edge at 100, yet the stick stays idle: where the press began
    // decides who owns the touch until release.
    s.Drag(UiScene::kCentre + Vec2{150, 0});
    s.Step();
    EXPECT_FALSE(stick->HasInput());
    s.Up(UiScene::kCentre + Vec2{150, 0});
    s.Step();

    s.Down({300, 300});
    s.Step();
    // The press alone gives no direction. Moving 80 px against a background radius of 100 gives an
    // input of 0.8.
    s.Drag({380, 300});
    s.Step();
    EXPECT_TRUE(stick->HasInput());
    EXPECT_TRUE(s.clicks.empty());
    s.Up({380, 300});
    s.Step();
    EXPECT_FALSE(stick->HasInput());
}

TEST(UiInput, RaycastReportsTheTopMostTouchedObject) {
    UiScene s;
    s.ImageAt("Back", {0, 0}, {600, 600});
    Image* front = s.ImageAt("Front", {100, 0}, {200, 200});
    UiSystem& ui = UiSystem::Of(s.world);
    // No Step runs after the images are made, so Raycast must see them at once. Front spans 0 to
    // 200 from the centre horizontally and Back -300 to 300: +100 hits both and -200 only Back.
    EXPECT_EQ(ui.Raycast(UiScene::kCentre + Vec2{100, 0}), &front->gameObject());
    EXPECT_EQ(ui.Raycast(UiScene::kCentre + Vec2{-200, 0})->name(), "Back");
    EXPECT_EQ(ui.Raycast({5, 5}), nullptr);
}
