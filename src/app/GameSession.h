#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/world/World.h"
#include "scene/GameData.h"

namespace rg {

class SettingsStore;

// One running game for a front end: the data folder loaded and checked, a world built from it with the
// scene, and the app's start (the first loading screen, the level set up behind it).
// A front end that must check the data before it opens the save hands the save over after Create
// (World::SetStore), before Start.
// The window steps it with real time, the headless front ends with the fixed 1/60 s.
class GameSession {
public:
    static constexpr float kFixedFrame = 1.0f / 60.0f;

    // What the ads do: as the device profile says, every ad filling and playing to its end, no rewarded
    // video ever loading, or ads switched off (rewards granted at once).
    enum class Ads { Device, Ok, Fail, None };

    struct Options {
        std::string dataDir;
        uint64_t seed = 1;
        Vec2 screenSize{1920, 1080};
        std::unique_ptr<SettingsStore> store;  // null: an in-memory store
        std::string device;                    // a profile of data/devices.json; empty: its default
        Ads ads = Ads::Device;
        std::string analyticsLog;      // the analytics events go here as JSON lines; empty: nowhere
        bool playerClosesAds = false;  // the window's player closes the stand-in ads
        std::string wav;               // headless: what the mixer plays is recorded to this WAV file
    };
    static bool ParseAds(const std::string& text, Ads& out);

    // Null when the data folder is refused; `errors` then holds every "file:line: field: what" message.
    static std::unique_ptr<GameSession> Create(Options options, std::vector<std::string>& errors);
    ~GameSession();

    World& world() { return *world_; }
    const GameData& data() const { return *data_; }

    // Builds the scene, runs every Start and opens the first loading screen, which sets the current level
    // up and leads to the home screen, or, for a new player, into level 1 with its aiming lesson.
    void Start();
    void Step(float dt);
    // A new window size: the world's screen and the canvases' screen-fit rule follow.
    void SetScreenSize(Vec2 pixels);
    int64_t frames() const { return frames_; }

private:
    GameSession() = default;

    std::unique_ptr<GameData> data_;
    std::unique_ptr<World> world_;
    Ads ads_ = Ads::Device;
    int64_t frames_ = 0;
};

}  // namespace rg
