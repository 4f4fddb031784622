#pragma once

namespace rg {

class World;

// Tells the player in the window when their progress stops being saved: the confirm popup, once each
// time writes start failing (the next write that goes through ends the spell). When the popup is busy
// with another question, the notice waits for it.
class SaveFailureNotice {
public:
    static constexpr const char* kTitle = "保存失败";
    static constexpr const char* kText = "进度无法保存。\nProgress could not be saved:\n";
    static constexpr const char* kButton = "好";

    // After each frame.
    void Check(World& world);
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace rg
