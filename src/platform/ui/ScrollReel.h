#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ScrollReelDataSource.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"
#include "platform/world/Template.h"

namespace rg {

class RectTransform;
class ScrollCellView;

// A vertical list that makes views only for the cells in sight and recycles the rest (the ability slot
// reels). The reel's own rectangle is the viewport; scroll position 0 shows the top of the content, and a
// position p shows content from p down to p + the viewport's height. Content runs from the top padding,
// cell after cell with `spacing` between, to the bottom padding; positions clamp to [0, ScrollSize()].
//
// Snapping brings the cell under the snap point (snapWatchOffset of the viewport's height from its top) so
// that its own snap point (snapCellCenterOffset of its height) sits there, over snapDuration seconds or at
// once, then calls `scrollerSnapped`. Each cell is its own data item, so cell and data indices are equal.
class ScrollReel : public Component {
public:
    using SnappedHandler = std::function<void(ScrollReel&, int cellIndex, int dataIndex, ScrollCellView*)>;
    enum class SnapEase { Linear, OutQuad, InOutQuad };

    ScrollReelDataSource* dataSource = nullptr;  // not owned; must outlive its use by the reel
    SnappedHandler scrollerSnapped;

    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float snapWatchOffset = 0.5f;
    float snapCellCenterOffset = 0.5f;
    float snapDuration = 0.25f;
    SnapEase snapEase = SnapEase::Linear;
    bool snapUsesUnscaledTime = false;

    // Asks the data source again and shows the start (scroll position 0).
    void ReloadData();

    float scrollPosition() const { return scrollPosition_; }
    void SetScrollPosition(float position);
    // How far the content can scroll: its height beyond the viewport's.
    float ScrollSize() const;
    float viewportSize() const;
    int numberOfCells() const { return static_cast<int>(offsets_.size()); }

    // The scroll position that puts the leading (top) edge of a cell at the top of the viewport (unclamped).
    float GetScrollPositionForDataIndex(int dataIndex) const;
    float GetScrollPositionForCellIndex(int cellIndex) const {
        return GetScrollPositionForDataIndex(cellIndex);
    }
    // The cell under a content position (clamped to the first and last cell); -1 when empty.
    int GetCellIndexAtPosition(float position) const;
    int GetDataIndexAtPosition(float position) const { return GetCellIndexAtPosition(position); }
    // The view now showing a cell, or null when that cell is out of sight.
    ScrollCellView* GetCellViewAtCellIndex(int cellIndex) const;
    const std::vector<Ref<ScrollCellView>>& visibleCellViews() const { return visible_; }
    // Asks every view in sight to redraw itself from its data.
    void RefreshActiveCellViews();
    // A recycled view of `cellTemplate`, or a new one made from it (the data source calls this).
    ScrollCellView* GetCellView(const Template& cellTemplate);

    // Snaps to the cell under the snap point; immediate when asked or when snapDuration is 0.
    void Snap(bool immediate = false);
    bool snapping() const { return snapping_; }
    // The scroll position a snap onto `cellIndex` ends at.
    float SnapPositionForCell(int cellIndex) const;

    void Awake() override;
    void Update() override;

private:
    void RefreshVisible();
    void Recycle(ScrollCellView* view);
    void PlaceView(ScrollCellView& view);
    void FinishSnap();
    float Clamp(float position) const;
    float contentSize() const;
    RectTransform* container();

    std::vector<float> offsets_;  // leading edge of each cell in content space
    std::vector<float> sizes_;
    std::vector<Ref<ScrollCellView>> visible_;
    struct Pool {
        std::string identifier;
        std::vector<Ref<ScrollCellView>> free;
    };
    std::vector<Pool> pools_;
    Ref<RectTransform> container_;
    float scrollPosition_ = 0;
    bool snapping_ = false;
    int snapCell_ = -1;
    float snapFrom_ = 0, snapTo_ = 0, snapTime_ = 0;
    bool refreshing_ = false;
};

}  // namespace rg
