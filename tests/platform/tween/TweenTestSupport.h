#pragma once
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "platform/tween/TweenEngine.h"

namespace rgtest {

// A bare engine stepped by hand: Step(dt) is one frame with the same scaled and real time.
class TweenRig {
public:
    rg::Random random{7};
    rg::TweenEngine tweens{random};
    float time = 0;  // scaled time stepped so far
    std::vector<std::string> journal;

    void Step(float dt) {
        time += dt;
        tweens.Update(dt, dt);
    }
    void Step(float dt, int frames) {
        for (int i = 0; i < frames; ++i)
            Step(dt);
    }
    // Frames of `dt` until `done` holds (at most `limit`); returns the frames taken.
    template <class F>
    int StepUntil(float dt, F&& done, int limit = 10000) {
        int frames = 0;
        while (!done() && frames < limit) {
            Step(dt);
            ++frames;
        }
        return frames;
    }
    // A linear float tween on `value`.
    rg::Tween Linear(float& value, float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(rg::Ease::Linear);
    }
    rg::TweenCallback Note(std::string what) {
        return [this, what = std::move(what)] { journal.push_back(what); };
    }
    // Notes `what` with the time it ran at, in milliseconds: "A.start@250".
    rg::TweenCallback NoteAt(std::string what) {
        return [this, what = std::move(what)] {
            journal.push_back(what + "@" + std::to_string(static_cast<int>(time * 1000 + 0.5f)));
        };
    }
};

}  // namespace rgtest
