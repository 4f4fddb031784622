// UI per-frame paths: the renderer's draw list, a touch's hit test, a spinning ability reel.
// Each reports the heap allocations per iteration once warmed up (the goal is zero).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollCellView.h"
#include "platform/ui/ScrollReel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/World.h"
#include "support/AllocCounter.h"

using namespace rg;

namespace {

// Times three UI paths that run every frame and reports the heap allocations each iteration makes.
// Element places the panels, the graphics and the reel, and BuildScreen lays out the screen that
// the draw list and the hit test share. Each benchmark runs its path before it first reads
// bench::Allocations, so growth on first use is not charged to the loop.
RectTransform* Element(World& w, Transform* parent, Vec2 anchored, Vec2 size) {
    RectTransform* r = RectTransform::Of(*w.CreateObject("E", parent));
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(anchored);
    return r;
}

// A HUD-sized screen: 30 panels with a group each, 10 graphics per panel (about 330 draw items).
Canvas* BuildScreen(World& w) {
    Canvas* canvas = w.CreateObject("Canvas")->AddComponent<Canvas>();
    // Six columns 300 apart and five rows 200 apart, centred on zero: panel 7 is column 1, row 1,
    // at (-450, -200).
    for (int p = 0; p < 30; ++p) {
        RectTransform* panel = Element(w, &canvas->transform(),
                                       {float(p % 6) * 300 - 750, float(p / 6) * 200 - 400}, {280, 180});
        panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        panel->gameObject().AddComponent<Image>();
        for (int i = 0; i < 10; ++i) {
            RectTransform* e =
                Element(w, &panel->transform(), {float(i % 5) * 50 - 100, float(i / 5) * 60 - 30}, {40, 40});
            // Graphics 0, 3, 6 and 9 are texts and the other six images; with the panel's own
            // image that makes 11 per panel, 330 in all.
            if (i % 3 == 0)
                e->gameObject().AddComponent<Text>()->SetText("+15<sprite=0>");
            else
                e->gameObject().AddComponent<Image>();
        }
    }
    return canvas;
}

void BM_UiDrawList(benchmark::State& state) {
    World w;
    BuildScreen(w);
    UiSystem& ui = UiSystem::Of(w);
    std::vector<UiDrawItem> items;
    // Fills the vector once before counting starts, so the loop can reuse the capacity it has
    // gained.
    ui.CollectDrawList(items);
    uint64_t before = bench::Allocations();
    for (auto _ : state) {
        ui.CollectDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = double(items.size());
    state.counters["allocs/iter"] = double(bench::Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_UiDrawList);

void BM_UiRaycast(benchmark::State& state) {
    World w;
    BuildScreen(w);
    UiSystem& ui = UiSystem::Of(w);
    const Vec2 points[] = {{100, 100}, {960, 540}, {1800, 1000}, {400, 700}};
    ui.Raycast(points[0]);
    uint64_t before = bench::Allocations();
    // Cycles through the points; the modulus below must match their number.
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ui.Raycast(points[i++ % 4]));
    state.counters["allocs/iter"] = double(bench::Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_UiRaycast);

// Three cells of 200 fill the 600-high reel, and an offset that is not a multiple of 200 uncovers
// part of a fourth.
struct Cells : ScrollReelDataSource {
    Template cell{"Cell", [](World& w) {
                      GameObject* o = w.CreateObject("Cell");
                      o->AddComponent<ScrollCellView>();
                      o->AddComponent<Image>();
                      return o;
                  }};
    int GetNumberOfCells(ScrollReel&) override { return 30; }
    float GetCellViewSize(ScrollReel&, int) override { return 200; }
    ScrollCellView* GetCellView(ScrollReel& r, int, int) override { return r.GetCellView(cell); }
};

// The reel spins through its catalogue: every position change recycles views.
void BM_ScrollReelSpin(benchmark::State& state) {
    World w;
    Canvas* canvas = w.CreateObject("Canvas")->AddComponent<Canvas>();
    ScrollReel* reel =
        Element(w, &canvas->transform(), {0, 0}, {200, 600})->gameObject().AddComponent<ScrollReel>();
    Cells cells;
    reel->dataSource = &cells;
    reel->ReloadData();
    // Takes the same steps of 37 as the measured loop, so the views needed on the way are asked
    // for before counting begins.
    for (float p = 0; p < reel->ScrollSize(); p += 37)
        reel->SetScrollPosition(p);
    uint64_t before = bench::Allocations();
    float p = 0;
    for (auto _ : state) {
        p += 37;
        // Starts over once past the end, so the spin lasts for any number of iterations.
        if (p > reel->ScrollSize()) p = 0;
        reel->SetScrollPosition(p);
    }
    state.counters["allocs/iter"] = double(bench::Allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_ScrollReelSpin);

}  // namespace

BENCHMARK_MAIN();
