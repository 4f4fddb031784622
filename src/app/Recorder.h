#pragma once
#include <string>

#include "app/Recording.h"
#include "platform/world/Input.h"

namespace rg {

class GameSession;

// Records a session as the window plays it: every event posted to the world's input (the player's and a
// bot's), what the window does beside it (an ad closed, the app paused, a new size), each frame's step
// and a digest of the state every second. The wall clock follows the session's own real time from the
// calendar moment it began, so that a replay sees the same dates.
class Recorder : public InputTap {
public:
    static constexpr int kDigestFrames = 60;

    // Before the session starts: the seed, the data, the device and the save as they are now.
    void Begin(GameSession& game, const std::string& dataDir, uint64_t seed, const std::string& device,
               bool playerClosesAds);
    // Once the session has started: its steps are recorded from here on.
    void Started();
    ~Recorder() override;
    // Lets go of the session (before it ends, when the recorder outlives it); the recording stays.
    void Detach();

    void Posted(const PointerEvent& e) override;
    void Posted(const KeyEvent& e) override;
    void AdClosed();
    void AppPaused(bool paused);
    void Resized(Vec2 pixels);
    // Around each of the front end's steps.
    void BeforeStep(float dt);
    void AfterStep();
    // A digest of the state now, where the recording is kept (at the end, or beside a screenshot).
    void Mark();

    const Recording& recording() const { return recording_; }
    bool Write(const std::string& path, std::string& error) const { return recording_.Write(path, error); }

    // Pins the world's wall clock to the recording's start plus the world's real time.
    static void FollowClock(World& world, const Recording& recording);

private:
    void Note(Recording::Event e);

    GameSession* game_ = nullptr;
    Recording recording_;
    bool started_ = false;
};

}  // namespace rg
