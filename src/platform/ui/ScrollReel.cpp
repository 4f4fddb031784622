/*
 * Scrolls a vertical column of cells while holding views just for the cells in sight. ReloadData
 * asks the data source for the count and sizes and lays them out as offsets; those stay fixed
 * until the next reload, so changed data needs one. Each scroll change is clamped and passed to
 * RefreshVisible, which recycles views that left, fetches those that came in and places them. A
 * snap picks a target cell, and Update then drives the same scroll path frame by frame.
 */
#include "platform/ui/ScrollReel.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollCellView.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

namespace {
// Maps progress from 0 to 1 onto the same range. At 0.5 OutQuad is already at 0.75; InOutQuad
// gives 0.125 at 0.25 and 0.875 at 0.75.
float Ease(ScrollReel::SnapEase ease, float t) {
    switch (ease) {
        case ScrollReel::SnapEase::Linear:
            return t;
        case ScrollReel::SnapEase::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case ScrollReel::SnapEase::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}
}  // namespace

void ScrollReel::Awake() {
    RectTransform::Of(gameObject());
    container();
}

RectTransform* ScrollReel::container() {
    // The holder is made on first use, and made again if the reference has become null.
    if (RectTransform* c = container_.get()) return c;
    GameObject* holder = world().CreateObject("Container", &transform());
    RectTransform* c = RectTransform::Of(*holder);
    // The holder fills the viewport with its pivot at the top centre. It stays still while
    // scrolling; PlaceView moves the cells instead.
    c->SetLayout({0, 0}, {1, 1}, {0.5f, 1}, {0, 0});
    c->SetAnchoredPosition({0, 0});
    container_ = c;
    return c;
}

float ScrollReel::viewportSize() const {
    const RectTransform* r = gameObject().GetComponent<RectTransform>();
    return r ? r->size().y : 0;
}

float ScrollReel::contentSize() const {
    if (offsets_.empty()) return paddingTop + paddingBottom;
    // Spacing lies between cells and not after the last. With paddings of 10, two cells of 100 and
    // spacing 5, the offsets are 10 and 115 and the content is 225.
    return offsets_.back() + sizes_.back() + paddingBottom;
}

float ScrollReel::ScrollSize() const {
    // Content shorter than the viewport leaves a range of zero, which pins the position to 0.
    return std::max(0.0f, contentSize() - viewportSize());
}

float ScrollReel::Clamp(float position) const {
    return math::Clamp(position, 0.0f, ScrollSize());
}

void ScrollReel::ReloadData() {
    // The views show the old data, so they all go back to the pools; otherwise RefreshVisible
    // would keep those whose cell number is still in range and not ask for them again.
    while (!visible_.empty()) {
        ScrollCellView* v = visible_.back().get();
        visible_.pop_back();
        if (v) Recycle(v);
    }
    offsets_.clear();
    sizes_.clear();
    // A running snap is dropped without the scrollerSnapped callback, as its target belongs to the
    // old layout.
    snapping_ = false;
    int count = dataSource ? dataSource->GetNumberOfCells(*this) : 0;
    float at = paddingTop;
    for (int i = 0; i < count; ++i) {
        // A negative size counts as zero, so a cell cannot pull the next one back over itself.
        float size = std::max(0.0f, dataSource->GetCellViewSize(*this, i));
        offsets_.push_back(at);
        sizes_.push_back(size);
        at += size + spacing;
    }
    scrollPosition_ = 0;
    RefreshVisible();
}

void ScrollReel::SetScrollPosition(float position) {
    scrollPosition_ = Clamp(position);
    RefreshVisible();
}

float ScrollReel::GetScrollPositionForDataIndex(int dataIndex) const {
    if (offsets_.empty()) return 0;
    return offsets_[static_cast<size_t>(math::Clamp(dataIndex, 0, numberOfCells() - 1))];
}

int ScrollReel::GetCellIndexAtPosition(float position) const {
    if (offsets_.empty()) return -1;
    // The last cell whose leading edge is at or above the position.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), position);
    // With offsets 0, 100 and 200, position 150 finds the entry at 200 and steps back to cell 1;
    // exactly 100 also gives 1. A position in the top padding would give -1 and is clamped to cell
    // 0.
    int index = static_cast<int>(it - offsets_.begin()) - 1;
    return math::Clamp(index, 0, numberOfCells() - 1);
}

ScrollCellView* ScrollReel::GetCellViewAtCellIndex(int cellIndex) const {
    for (const Ref<ScrollCellView>& v : visible_)
        if (v && v->cellIndex == cellIndex) return v.get();
    return nullptr;
}

void ScrollReel::RefreshActiveCellViews() {
    for (const Ref<ScrollCellView>& v : visible_)
        if (v) v->RefreshCellView();
}

ScrollCellView* ScrollReel::GetCellView(const Template& cellTemplate) {
    for (Pool& pool : pools_) {
        if (pool.identifier != cellTemplate.name) continue;
        while (!pool.free.empty()) {
            ScrollCellView* v = pool.free.back().get();
            pool.free.pop_back();
            if (!v) continue;  // destroyed while pooled
            v->gameObject().SetActive(true);
            return v;
        }
    }
    // Reached when the template has no pool yet or its pool held no living view.
    GameObject* made = world().Instantiate(cellTemplate, &container()->transform());
    ScrollCellView* view = made ? made->GetComponent<ScrollCellView>() : nullptr;
    if (!view) {
        Log::Error("ScrollReel: template '{}' has no ScrollCellView on its root", cellTemplate.name);
        if (made) world().Destroy(made);
        return nullptr;
    }
    view->cellIdentifier = cellTemplate.name;
    RectTransform::Of(*made);
    return view;
}

void ScrollReel::Recycle(ScrollCellView* view) {
    view->gameObject().SetActive(false);
    // The cell numbers are cleared, but cellIdentifier must stay, as it leads the view back to its
    // pool.
    view->dataIndex = view->cellIndex = -1;
    for (Pool& pool : pools_) {
        if (pool.identifier == view->cellIdentifier) {
            pool.free.push_back(view);
            return;
        }
    }
    pools_.push_back({view->cellIdentifier, {}});
    pools_.back().free.push_back(view);
}

void ScrollReel::PlaceView(ScrollCellView& view) {
    RectTransform* r = RectTransform::Of(view.gameObject());
    size_t i = static_cast<size_t>(view.cellIndex);
    r->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, sizes_[i]});
    // Anchored y grows upwards while cells run downwards, hence the minus: a cell at offset 300
    // with the scroll at 250 sits at -50, 50 below the top.
    r->SetAnchoredPosition({0, -(offsets_[i] - scrollPosition_)});
}

void ScrollReel::RefreshVisible() {
    if (refreshing_) return;  // a data source that scrolls while handing out views
    refreshing_ = true;
    // This empty range stands when there are no cells: every view then counts as out of range and
    // nothing is fetched.
    int first = 0, last = -1;
    if (!offsets_.empty()) {
        float top = scrollPosition_, bottom = scrollPosition_ + viewportSize();
        first = GetCellIndexAtPosition(top);
        // With cells of 100 at offsets 0 and 110, position 105 finds cell 0, which ended at 100,
        // so the range starts at cell 1.
        if (offsets_[static_cast<size_t>(first)] + sizes_[static_cast<size_t>(first)] <= top &&
            first + 1 < numberOfCells())
            ++first;  // the position falls in the gap after a cell
        // A cell that starts exactly at the bottom edge is left out: with offsets 0, 100 and 200
        // and the bottom at 200, the last is cell 1. The maximum keeps at least one cell in the
        // range.
        auto it = std::lower_bound(offsets_.begin(), offsets_.end(), bottom);
        last = std::max(first, static_cast<int>(it - offsets_.begin()) - 1);
    }
    // Views that left are recycled before new ones are fetched, so GetCellView can hand them out
    // again in the same pass. Erasing moves the next view into slot i, so i advances just when a
    // view is kept.
    for (size_t i = 0; i < visible_.size();) {
        ScrollCellView* v = visible_[i].get();
        if (!v || v->cellIndex < first || v->cellIndex > last) {
            visible_.erase(visible_.begin() + static_cast<long>(i));
            if (v) Recycle(v);
        } else {
            ++i;
        }
    }
    for (int cell = first; cell <= last && dataSource; ++cell) {
        if (GetCellViewAtCellIndex(cell)) continue;
        ScrollCellView* v = dataSource->GetCellView(*this, cell, cell);
        if (!v) continue;
        v->cellIndex = cell;
        v->dataIndex = cell;
        Transform& holder = container()->transform();
        // Views from GetCellView already hang under the holder; this covers a data source that
        // supplies one from elsewhere.
        if (v->transform().parent() != &holder) v->transform().SetParent(&holder, false);
        if (!v->gameObject().activeSelf()) v->gameObject().SetActive(true);
        visible_.push_back(v);
    }
    // Kept views are placed again too, since their distance from the top changes with the scroll
    // position.
    for (const Ref<ScrollCellView>& v : visible_)
        PlaceView(*v);
    refreshing_ = false;
}

float ScrollReel::SnapPositionForCell(int cellIndex) const {
    if (offsets_.empty()) return 0;
    size_t i = static_cast<size_t>(math::Clamp(cellIndex, 0, numberOfCells() - 1));
    // Lines up a point in the cell with a point in the viewport. For a cell of 100 at offset 300,
    // a viewport of 200 and both offsets 0.5, that is 300 + 50 - 100 = 250. Clamping means cells
    // near the ends may stop short of the line.
    return Clamp(offsets_[i] + snapCellCenterOffset * sizes_[i] - snapWatchOffset * viewportSize());
}

void ScrollReel::Snap(bool immediate) {
    if (offsets_.empty()) return;
    snapCell_ = GetCellIndexAtPosition(scrollPosition_ + snapWatchOffset * viewportSize());
    snapTo_ = SnapPositionForCell(snapCell_);
    // A zero duration must finish here, because Update divides by it.
    if (immediate || snapDuration <= 0) {
        snapping_ = false;
        SetScrollPosition(snapTo_);
        FinishSnap();
        return;
    }
    snapFrom_ = scrollPosition_;
    snapTime_ = 0;
    snapping_ = true;
}

void ScrollReel::FinishSnap() {
    // The flag is cleared before the callback, so a new snap started from inside it stays running.
    snapping_ = false;
    int cell = snapCell_;
    if (scrollerSnapped) scrollerSnapped(*this, cell, cell, GetCellViewAtCellIndex(cell));
}

void ScrollReel::Update() {
    if (!snapping_) return;
    const Clock& clock = world().time();
    snapTime_ += snapUsesUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
    float t = math::Clamp01(snapTime_ / snapDuration);
    // Each frame is computed from the fixed start and not from the current position, and the
    // clamped t keeps a long frame from overshooting the target.
    SetScrollPosition(math::Lerp(snapFrom_, snapTo_, Ease(snapEase, t)));
    if (t >= 1) FinishSnap();
}

}  // namespace rg
