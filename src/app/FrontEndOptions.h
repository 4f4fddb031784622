#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Vec.h"

namespace rg {

// What the command line asks of each front end.
struct PlayOptions {
    std::string dataDir;
    std::string save;    // empty: the user data folder's save
    std::string device;  // a profile of data/devices.json; empty: its default
    std::string wav;     // record what the mixer plays to this WAV file
    Vec2 size{1280, 720};
    bool fullscreen = false;
    uint64_t seed = 1;
    std::string bot;     // a bot plays in the window (for watching and trying); empty: the player does
    std::string record;  // the session's recording is written here at the end
    std::string script;  // a WindowScript of mouse and key events to play in the window
    // One of ShotScreens::Names(): the game plays on to it before the window shows, on a copy of the save
    // in memory, and the window opens on it; empty: the game starts as it does for the player.
    std::string screen;
    float screenSeconds = 20;  // the least fight before a fight's screen
};

struct SimOptions {
    std::string dataDir;
    std::string log;  // also write the game's log to this file
    int levels = 1;
    uint64_t seed = 1;
    std::string bot = "nearest";
    std::string save;  // empty: an in-memory store
    bool fresh = false;
    int start = 0;  // above 0: a fresh save as a player reaching this level has it, this level first
    bool json = false;
    bool progress = false;  // a progress bar on standard error
    std::string device;     // a profile of data/devices.json; empty: its default
    std::string ads;        // ok, fail or none; empty: as the device says
    std::string analytics;  // append the analytics events to this file (JSON lines)
    std::string wav;        // record what the mixer plays to this WAV file
};

struct ShotOptions {
    std::string dataDir;
    std::string out;
    float seconds = 20;
    int level = 0;  // 0: the saved (or first) level
    int start = 0;  // > 0: this level on an empty save holding what a player reaching it has
    uint64_t seed = 1;
    std::string bot = "nearest";
    Vec2 size{1920, 1080};
    std::string save;
    std::string screen;        // empty: whatever shows after `seconds`; else one of ShotScreens::Names()
    bool unlockPopup = false;  // play on until the unlock popup presents its reward, and show that
    std::string ad;            // then ask for an ad and show it: video, interstitial or no-video
};

// "1280x720" -> {1280, 720}; false when the text is not two positive whole numbers.
bool ParseSize(const std::string& text, Vec2& out);
// Whether the software renderer can make an image of `size`; false with the reason and the limits.
bool CheckImageSize(Vec2 size, std::string& why);

}  // namespace rg
