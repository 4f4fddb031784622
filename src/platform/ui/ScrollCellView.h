#pragma once
#include <string>

#include "platform/world/Component.h"

namespace rg {

// The view of one cell of a ScrollReel, on an object made from a template. The reel recycles views per
// template: a view scrolled out is deactivated and handed out again for another cell.
class ScrollCellView : public Component {
public:
    std::string cellIdentifier;  // the template it came from (set by the reel)
    int dataIndex = -1;
    int cellIndex = -1;
    // Redraws the view from its data (ScrollReel::RefreshActiveCellViews).
    virtual void RefreshCellView() {}
};

}  // namespace rg
