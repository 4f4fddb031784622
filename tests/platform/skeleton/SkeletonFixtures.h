#pragma once
#include <spdlog/fmt/fmt.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"

namespace rgtest {

// A small skeleton whose numbers make the expected frames easy to count with steps of 1/8 s:
//   walk    1.0 s, "left" at 0.25, "right" at 0.75
//   attack  0.5 s, "hit" at 0.25
//   edges   1.0 s, "begin" at 0, "finish" at 1.0
//   idle    1.0 s, no events
//   blink   0 s
inline rg::SkeletonData TestSkeleton(std::string name = "spider") {
    rg::SkeletonData s;
    s.name = std::move(name);
    s.animations = {
        {"walk", 1.0f, {{"left", 0.25f}, {"right", 0.75f}}},
        {"attack", 0.5f, {{"hit", 0.25f, 7, 1.5f, "heavy"}}},
        {"edges", 1.0f, {{"begin", 0.0f}, {"finish", 1.0f}}},
        {"idle", 1.0f, {}},
        {"blink", 0.0f, {}},
    };
    s.points = {{"muzzle", {2, 1}}};
    return s;
}

inline std::shared_ptr<const rg::SkeletonData> SharedTestSkeleton() {
    return std::make_shared<const rg::SkeletonData>(TestSkeleton());
}

// Writes every report of a state as "frame:kind animation[ event]", the frame being the number of
// Step calls so far (0 before the first).
class StateJournal {
public:
    explicit StateJournal(rg::AnimationState& state) : state_(state) {
        state.OnStart([this](rg::TrackEntry& e) { Note("start", e); });
        state.OnInterrupt([this](rg::TrackEntry& e) { Note("interrupt", e); });
        state.OnComplete([this](rg::TrackEntry& e) { Note("complete", e); });
        state.OnEnd([this](rg::TrackEntry& e) { Note("end", e); });
        state.OnEvent([this](rg::TrackEntry& e, const rg::SkeletonEvent& ev) {
            lines.push_back(fmt::format("{}:event {} {}", frame, e.name(), ev.name));
        });
    }
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ++frame;
            state_.Update(dt);
        }
    }
    // The lines written after `afterFrame`.
    std::vector<std::string> Since(int afterFrame) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (std::stoi(l) > afterFrame) out.push_back(l);
        return out;
    }

    std::vector<std::string> lines;
    int frame = 0;

private:
    void Note(const char* kind, rg::TrackEntry& e) {
        lines.push_back(fmt::format("{}:{} {}", frame, kind, e.name()));
    }
    rg::AnimationState& state_;
};

using Lines = std::vector<std::string>;

}  // namespace rgtest
