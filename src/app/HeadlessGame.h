#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "platform/math/Vec.h"

namespace rg {

class GameSession;

// Sets up the game that a headless command plays, alike for `sim` and `shot`. The data folder is loaded
// and checked first and the save opened only after, so that a bad data folder leaves the save as it was.
class HeadlessGame {
public:
    struct Setup {
        std::string command = "sim";  // the prefix of its messages
        std::string dataDir;
        uint64_t seed = 1;
        Vec2 screenSize{1920, 1080};
        std::string save;         // empty: a fresh in-memory store
        bool writesSave = false;  // true: play on `save` itself; false: on an in-memory copy of it
        bool fresh = false;       // start from an empty save
        int level = 0;            // above 0: the level to play
        std::string device;       // a profile of data/devices.json; empty: its default
        GameSession::Ads ads = GameSession::Ads::Device;
        std::string analyticsLog;  // the analytics events go here as JSON lines; empty: nowhere
        std::string wav;           // what the mixer plays is recorded here; empty: not recorded
        // Above 0: the save also holds what a player reaching this level has (ProgressAtLevel), and this
        // level is played. Meant with `fresh` or an empty save.
        int progressLevel = 0;
    };

    // The session, not yet started; null after writing what is wrong to `err`.
    static std::unique_ptr<GameSession> Open(const Setup& setup, std::ostream& err);
};

}  // namespace rg
