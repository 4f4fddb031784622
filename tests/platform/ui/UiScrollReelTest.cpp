/*
 * Tests a scroll reel that shows a long list through a few recycled cell views. ReelScene is both
 * the world and the reel's data source: the reel asks it for the count, sizes and views, and
 * reports each snap back through a callback. The tests move the scroll position directly, by
 * snapping or by a tween, then compare the visible cells, the number of views made and the
 * recorded snaps with positions worked out from the cell sizes.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "UiScene.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/ScrollCellView.h"
#include "platform/ui/ScrollReel.h"

using namespace rg;
using rgtest::UiScene;

namespace {

class NumberCell : public ScrollCellView {
public:
    // Written by ReelScene::GetCellView and compared with the reel's own dataIndex, which exposes
    // a recycled view still carrying the content of an earlier cell.
    int shows = -1;  // the data index this view was filled for
};

// A reel of `count` cells of 100 units, with a viewport of `viewport` units, cells made from one template.
struct ReelScene : UiScene, ScrollReelDataSource {
    ScrollReel* reel;
    Template cellTemplate;
    // Counts runs of the template's factory, so a view that is reused does not raise it.
    int made = 0;
    // One size per data index, also giving the cell count. After changing an entry, call
    // ReloadData so that the reel lays out again.
    std::vector<float> sizes;
    struct Snapped {
        int cellIndex, dataIndex;
        ScrollCellView* view;
    };
    std::vector<Snapped> snaps;

    ReelScene(int count, float viewport) : sizes(static_cast<size_t>(count), 100.0f) {
        RectTransform* r = Element("Reel", {0, 0}, {200, viewport});
        reel = r->gameObject().AddComponent<ScrollReel>();
        cellTemplate = {"Cell", [this](World& w) {
                            ++made;
                            GameObject* o = w.CreateObject("Cell");
                            o->AddComponent<NumberCell>();
                            return o;
                        }};
        // The data source has to be in place before the ReloadData below, which asks it for the
        // cells; `sizes` is already filled by the initializer list.
        reel->dataSource = this;
        reel->scrollerSnapped = [this](ScrollReel&, int cell, int data, ScrollCellView* view) {
            snaps.push_back({cell, data, view});
        };
        reel->ReloadData();
    }

    int GetNumberOfCells(ScrollReel&) override { return static_cast<int>(sizes.size()); }
    float GetCellViewSize(ScrollReel&, int dataIndex) override {
        return sizes[static_cast<size_t>(dataIndex)];
    }
    ScrollCellView* GetCellView(ScrollReel& r, int dataIndex, int) override {
        // The reel returns either a recycled view or a new one from the template. The cast holds
        // because the template puts a NumberCell on its object, and `shows` is rewritten on each
        // call because a reused view keeps its old number.
        auto* v = static_cast<NumberCell*>(r.GetCellView(cellTemplate));
        v->shows = dataIndex;
        return v;
    }

    std::vector<int> Visible() const {
        std::vector<int> out;
        for (const auto& v : reel->visibleCellViews())
            out.push_back(v->dataIndex);
        // Sorted so that the tests do not depend on the order in which the reel keeps its views.
        std::sort(out.begin(), out.end());
        return out;
    }
    float ViewportTop() const {
        return reel->gameObject().GetComponent<RectTransform>()->screenRect().max().y;
    }
};

}  // namespace

TEST(UiScrollReel, ReloadShowsTheStartWithOnlyTheCellsInSight) {
    ReelScene s(10, 250);
    // Scrolling away first makes the return to 0 a real effect of the reload.
    s.reel->SetScrollPosition(420);
    s.reel->ReloadData();
    EXPECT_EQ(s.reel->scrollPosition(), 0);
    EXPECT_EQ(s.Visible(), (std::vector<int>{0, 1, 2}));
    // Position 420 shows cells 4 to 6, again three, so the scroll and both loads must manage with
    // the same three views.
    EXPECT_EQ(s.made, 3);
    EXPECT_FLOAT_EQ(s.reel->ScrollSize(), 1000 - 250);
}

TEST(UiScrollReel, LeadingEdgeOfADataIndexSitsAtTheViewportTop) {
    ReelScene s(10, 100);
    s.reel->paddingTop = 30;
    s.reel->spacing = 10;
    // One shorter cell shifts those after it by 40. Cell 4 starts at 30 + 3 * 110 + 70 = 430, and
    // cell 9 at 980, which is also the furthest scroll: 1080 of content less the viewport of 100.
    s.sizes[3] = 60;
    s.reel->ReloadData();
    struct Case {
        int dataIndex;
        float position;
    };
    for (Case c : {Case{0, 30}, Case{1, 140}, Case{4, 30 + 3 * 110 + 70}, Case{9, 30 + 9 * 110 - 40}}) {
        SCOPED_TRACE(c.dataIndex);
        EXPECT_FLOAT_EQ(s.reel->GetScrollPositionForDataIndex(c.dataIndex), c.position);
        s.reel->SetScrollPosition(c.position);
        EXPECT_EQ(s.reel->GetCellIndexAtPosition(c.position), c.dataIndex);
        ScrollCellView* view = s.reel->GetCellViewAtCellIndex(c.dataIndex);
        ASSERT_NE(view, nullptr);
        EXPECT_NEAR(view->gameObject().GetComponent<RectTransform>()->screenRect().max().y, s.ViewportTop(),
                    1e-3f);
        EXPECT_EQ(static_cast<NumberCell*>(view)->shows, c.dataIndex);
    }
    // The scroll position clamps to the content.
    s.reel->SetScrollPosition(-50);
    EXPECT_EQ(s.reel->scrollPosition(), 0);
    s.reel->SetScrollPosition(1e6f);
    EXPECT_FLOAT_EQ(s.reel->scrollPosition(), s.reel->ScrollSize());
}

TEST(UiScrollReel, ScrollingThroughRecyclesAHandfulOfViews) {
    ReelScene s(40, 250);
    std::set<ScrollCellView*> seen;
    // Steps of 7 against cells of 100 reach many different offsets within a cell, including exact
    // edges such as 700, where cell 6 has just left and must no longer count as visible.
    for (float p = 0; p <= s.reel->ScrollSize(); p += 7) {
        s.reel->SetScrollPosition(p);
        for (const auto& v : s.reel->visibleCellViews()) {
            seen.insert(v.get());
            EXPECT_EQ(static_cast<NumberCell*>(v.get())->shows, v->dataIndex);
            EXPECT_TRUE(v->gameObject().activeInHierarchy());
        }
        std::vector<int> visible = s.Visible();
        int first = static_cast<int>(p / 100);
        EXPECT_EQ(visible.front(), first);
        // A viewport of 250 can touch four cells: from 60 it reaches 310, covering parts of cells
        // 0 to 3.
        EXPECT_LE(visible.size(), 4u);
    }
    EXPECT_LE(s.made, 4);
    // Each view made was also seen on show, so none was built in vain.
    EXPECT_EQ(static_cast<int>(seen.size()), s.made);
}

TEST(UiScrollReel, SnapSettlesOnTheNearestCellAndNotifies) {
    struct Case {
        float from;
        int cell;
        float to;
    };
    // Viewport 300 with the snap point in its middle (150) and on each cell's middle: cell i rests at
    // 100 i + 50 - 150.
    const std::vector<Case> cases = {{0, 1, 0},     {140, 2, 100}, {260, 4, 300},
                                     {349, 4, 300}, {351, 5, 400}, {700, 8, 700}};
    // The nearest cell is the one under the snap point: from 349 the point is at 499, in cell 4,
    // which rests at 300; from 351 it is at 501, in cell 5, which rests at 400.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ReelScene s(10, 300);
        s.reel->snapDuration = 0.25f;
        s.Step();
        s.reel->SetScrollPosition(c.from);
        s.reel->Snap();
        EXPECT_TRUE(s.snaps.empty()) << "an animated snap notifies when it lands";
        // The snap takes 0.25 s, or 15 frames. Five leave it on its way, and the twelve further on
        // carry it past the end.
        s.Step(5);
        // From 0 and 700 the reel already rests on its cell, so there is no movement to observe,
        // yet one notification is still expected.
        if (c.from != c.to) {
            EXPECT_NE(s.reel->scrollPosition(), c.to);
        }
        s.Step(12);
        EXPECT_FLOAT_EQ(s.reel->scrollPosition(), c.to);
        ASSERT_EQ(s.snaps.size(), 1u);
        EXPECT_EQ(s.snaps[0].cellIndex, c.cell);
        EXPECT_EQ(s.snaps[0].dataIndex, c.cell);
        EXPECT_EQ(s.snaps[0].view, s.reel->GetCellViewAtCellIndex(c.cell));
        ASSERT_NE(s.snaps[0].view, nullptr);
        EXPECT_EQ(static_cast<NumberCell*>(s.snaps[0].view)->shows, c.cell);
    }
}

TEST(UiScrollReel, ImmediateSnapAndSnapOnRealTime) {
    ReelScene s(10, 100);
    s.Step();
    s.reel->SetScrollPosition(360);
    // The snap point is at 360 + 50 = 410, in cell 4. No frame is stepped before the checks, so
    // both the move and the notification must happen inside this call.
    s.reel->Snap(true);
    EXPECT_FLOAT_EQ(s.reel->scrollPosition(), 400);
    ASSERT_EQ(s.snaps.size(), 1u);
    EXPECT_EQ(s.snaps[0].cellIndex, 4);

    // The game is paused: a reel snapping on real time still lands, one on game time waits.
    s.world.time().SetTimeScale(0);
    s.reel->snapUsesUnscaledTime = false;
    s.reel->SetScrollPosition(130);
    s.reel->Snap();
    s.Step(30);
    EXPECT_EQ(s.snaps.size(), 1u);
    // Snap is not called again: switching the flag has to release the snap already waiting. From
    // 130 the point is at 180, in cell 1, which rests at 100.
    s.reel->snapUsesUnscaledTime = true;
    s.Step(30);
    ASSERT_EQ(s.snaps.size(), 2u);
    EXPECT_EQ(s.snaps[1].cellIndex, 1);
    EXPECT_FLOAT_EQ(s.reel->scrollPosition(), 100);
}

TEST(UiScrollReel, ASpinTweenThenSnapLandsOnTheLastCell) {
    // The ability reel: spin the scroll position to the last cell's leading edge a few times, then snap.
    ReelScene s(10, 100);
    s.reel->snapDuration = 0.1f;
    s.Step();
    std::set<int> passedBy;
    float target = s.reel->GetScrollPositionForDataIndex(9);
    // Being speed based, the tween reads 3000 as units per second: 900 units take 0.3 s, or 18
    // frames, and two loops take 36. The callbacks refer to locals of this test, so the tween has
    // to finish while they exist.
    s.world.tweens()
        .To([&] { return s.reel->scrollPosition(); }, [&](float p) { s.reel->SetScrollPosition(p); }, target,
            3000)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Restart)
        .OnUpdate([&] { passedBy.insert(s.reel->GetCellIndexAtPosition(s.reel->scrollPosition() + 50)); })
        .OnComplete([&] { s.reel->Snap(); });
    // Enough for the 36 frames of spinning and the 6 of the snap that follows, with some to spare.
    s.Step(60);
    ASSERT_EQ(s.snaps.size(), 1u);
    EXPECT_EQ(s.snaps[0].dataIndex, 9);
    EXPECT_FLOAT_EQ(s.reel->scrollPosition(), 900);
    EXPECT_GE(passedBy.size(), 5u) << "the label flickers through the cells passing by";
    // A viewport of 100 touches at most two cells, so this allows one spare view even when the
    // loop jumps from the end back to the start.
    EXPECT_LE(s.made, 3);
}
