#pragma once
#include <array>
#include <cstdint>

namespace rg {

// The scaled times of the latest frames that moved game time, numbered in order (paused frames move
// nothing and take no number). Values that only add up frame times, such as a particle effect's time
// since it started, work themselves out from here when asked instead of being stepped every frame, and
// add the same floats in the same order as a step each frame would.
class FrameTimeLog {
public:
    static constexpr int64_t kKept = 1024;  // frames (a quarter of a minute at 60 a second)

    // The frame's scaled time; called once a frame, first thing.
    void Record(float scaledDt) {
        moved_ = scaledDt > 0;
        if (!moved_) return;
        ++tick_;
        total_ += scaledDt;
        entries_[static_cast<size_t>(tick_ & (kKept - 1))] = {total_, scaledDt};
    }

    // The number of the latest frame that moved game time.
    int64_t tick() const { return tick_; }
    // Whether the frame being stepped (or last stepped) moved game time, so that tick() is its own.
    bool moved() const { return moved_; }
    bool kept(int64_t tick) const { return tick <= tick_ && tick > tick_ - kKept && tick >= 0; }
    // For a kept tick: its scaled time, and the game time summed up to and with it.
    float delta(int64_t tick) const { return entry(tick).delta; }
    double total(int64_t tick) const { return entry(tick).total; }

private:
    struct Entry {
        double total = 0;
        float delta = 0;
    };
    const Entry& entry(int64_t tick) const { return entries_[static_cast<size_t>(tick & (kKept - 1))]; }

    std::array<Entry, kKept> entries_{};
    int64_t tick_ = 0;
    double total_ = 0;
    bool moved_ = false;
};

}  // namespace rg
