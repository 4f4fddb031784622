#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/Recording.h"

namespace rg {

class GameSession;
class World;

// Plays a recording headless, frame for frame: the same session set up from its seed, device and save,
// then each frame's input given as the window gave it and each step taken as the window took it, the
// state compared with the recording's digests on the way.
class ReplayPlayer {
public:
    struct Result {
        int64_t frames = 0;       // steps played
        int64_t divergedAt = -1;  // the first frame whose digest differs; -1 when none did
        int digestsCompared = 0;
        double gameSeconds = 0;
        uint64_t finalDigest = 0;
    };

    // Null, with the reason on `err`, when the data folder is refused.
    static std::unique_ptr<GameSession> Open(const Recording& recording, const std::string& dataDir,
                                             std::ostream& err);
    // `afterStep` is told after every step (a picture at a given moment).
    static Result Play(GameSession& game, const Recording& recording,
                       const std::function<void(World&)>& afterStep = nullptr);
    // What the window does with one event of its player.
    static void Apply(GameSession& game, const Recording::Event& e);
};

}  // namespace rg
