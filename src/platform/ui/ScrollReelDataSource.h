#pragma once

namespace rg {

class ScrollReel;
class ScrollCellView;

// What a ScrollReel shows: how many cells, how tall each is (canvas units), and the view for a cell
// (usually reel.GetCellView(template), then filled in for `dataIndex`).
class ScrollReelDataSource {
public:
    virtual ~ScrollReelDataSource() = default;
    virtual int GetNumberOfCells(ScrollReel& reel) = 0;
    virtual float GetCellViewSize(ScrollReel& reel, int dataIndex) = 0;
    virtual ScrollCellView* GetCellView(ScrollReel& reel, int dataIndex, int cellIndex) = 0;
};

}  // namespace rg
