#pragma once
#include <cstdint>

namespace rg {

// The world's clock. Game time is scaled by `timeScale`; real time is not. Inside a fixed step the
// frame time reads as the fixed step, so code shared by Update and FixedUpdate moves by the right amount.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // longer frames are clamped

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }  // game time since start
    double unscaledTime() const { return realTime_; }                  // real time since start
    double realtimeSinceStartup() const { return realTime_; }
    double fixedTime() const { return fixedTime_; }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class World;
    void BeginFrame(float realDt);
    bool NextFixedStep();  // true while another fixed step is due this frame
    void EndFixedStep() { inFixedStep_ = false; }

    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    double fixedTime_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace rg
