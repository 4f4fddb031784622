#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/store/SettingsStore.h"
#include "platform/world/Input.h"

namespace rg {

class World;

// What a front end did to one session, frame by frame, so that it can be played again headless: the
// seed, the data's checksum, the device, the save's starting state and the wall clock, then each frame's
// step and the input of the player (pointer and key events, the ad closed, the app paused, the window
// resized) with its frame number, and now and then a digest of the state reached.
struct Recording {
    static constexpr int kFormat = 1;
    // A day of frames at 60 a second: a longer recording is damaged, and reading it would take the memory.
    static constexpr int64_t kMostFrames = 60ll * 60 * 60 * 24;
    static constexpr float kLargestScreen = 16384;
    using StoreValue = SettingsStore::Value;

    struct Event {
        enum class Kind { Pointer, Key, AdClosed, AppPause, Resize };
        int64_t frame = 0;  // the session's frame count before the step the event precedes
        Kind kind = Kind::Pointer;
        PointerEvent pointer;
        KeyEvent key;
        bool paused = false;  // AppPause: true into the background, false back
        Vec2 size;            // Resize: the new screen in pixels
    };

    std::string gameVersion;
    uint64_t seed = 1;
    std::string device;            // the device profile's name; empty for the data's default
    bool playerClosesAds = false;  // the window's player closes the stand-in ads (else they close alone)
    std::string dataChecksum;
    Vec2 screen{1920, 1080};
    int64_t wallMicros = 0;  // the calendar at the start, and its offset from UTC
    int64_t utcOffsetSeconds = 0;
    std::map<std::string, StoreValue> save;
    int64_t firstFrame = 0;    // the session's frame count once it had started
    std::vector<float> steps;  // the step of frame firstFrame + i
    std::vector<Event> events;
    std::vector<std::pair<int64_t, uint64_t>> digests;  // frame, StateDigest after its step

    bool Write(const std::string& path, std::string& error) const;
    // False with a message naming the file and the line that is wrong.
    static bool Read(const std::string& path, Recording& out, std::string& error);
    // The same from a stream; messages name `path`.
    static bool Parse(std::istream& in, const std::string& path, Recording& out, std::string& error);
};

// A checksum of every file of a data folder, names and bytes, as hexadecimal text.
std::string DataChecksum(const std::string& dir);
// A digest of what a player would see and what decides what comes: the clocks, the generator, every
// active object's place, the wallet, the level's position.
uint64_t StateDigest(World& world);
// The build's version, as the settings popup shows it.
const char* GameVersion();

}  // namespace rg
