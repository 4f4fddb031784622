/*
 * Rebuilds a session from a recording and drives it one recorded step at a time. Open copies the
 * recorded settings and save into a session on a memory store; Play starts that session, feeds
 * each frame's events through Apply, steps, and compares digests. Events go in before the step of
 * their frame and digests are taken after it, so this order must hold for the states to match.
 */
#include "app/ReplayPlayer.h"

#include <ostream>

#include "app/GameSession.h"
#include "app/PauseKey.h"
#include "app/Recorder.h"
#include "platform/services/AdScreen.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/world/World.h"

namespace rg {

std::unique_ptr<GameSession> ReplayPlayer::Open(const Recording& recording, const std::string& dataDir,
                                                std::ostream& err) {
    GameSession::Options options;
    options.dataDir = dataDir;
    options.seed = recording.seed;
    options.screenSize = recording.screen;
    options.device = recording.device;
    options.playerClosesAds = recording.playerClosesAds;
    auto store = std::make_unique<MemoryStore>();
    for (const auto& [key, value] : recording.save) {
        // A value that is not an int is taken as a string; std::get throws if it is neither.
        if (const int* i = std::get_if<int>(&value))
            store->SetInt(key, *i);
        else
            store->SetString(key, std::get<std::string>(value));
    }
    options.store = std::move(store);
    std::vector<std::string> errors;
    std::unique_ptr<GameSession> game = GameSession::Create(std::move(options), errors);
    // Messages are printed whether or not a session came back; the caller judges success by the
    // pointer alone.
    for (const std::string& e : errors)
        err << e << "\n";
    return game;
}

void ReplayPlayer::Apply(GameSession& game, const Recording::Event& e) {
    World& world = game.world();
    switch (e.kind) {
        case Recording::Event::Kind::Pointer:
            world.input().Post(e.pointer);
            break;
        case Recording::Event::Kind::Key:
            world.input().Post(e.key);
            // Only the key going down counts as a press, so the release of the same key does not
            // press again.
            if (e.key.key == "Escape" && e.key.down) PauseKey::Press();
            break;
        case Recording::Event::Kind::AdClosed:
            Services::Of(world).screen().Close();
            break;
        case Recording::Event::Kind::AppPause:
            world.SetApplicationPause(e.paused);
            break;
        case Recording::Event::Kind::Resize:
            game.SetScreenSize(e.size);
            break;
    }
}

ReplayPlayer::Result ReplayPlayer::Play(GameSession& game, const Recording& recording,
                                        const std::function<void(World&)>& afterStep) {
    World& world = game.world();
    Recorder::FollowClock(world, recording);
    game.Start();
    Result result;
    // Events and digests are numbered from firstFrame, so a start that took another number of
    // frames would shift them all. Nothing is played then, and the result's other fields keep
    // their defaults.
    if (game.frames() != recording.firstFrame) {
        result.divergedAt = game.frames();
        return result;
    }
    // Cursors into the events and digests. Each moves on only over entries of the current frame,
    // so both lists must be in frame order.
    size_t e = 0, d = 0;
    for (size_t i = 0; i < recording.steps.size(); ++i) {
        // With firstFrame 3, steps[2] belongs to frame 5.
        const int64_t frame = recording.firstFrame + static_cast<int64_t>(i);
        for (; e < recording.events.size() && recording.events[e].frame == frame; ++e)
            Apply(game, recording.events[e]);
        Recorder::FollowClock(world, recording);
        game.Step(recording.steps[i]);
        if (afterStep) afterStep(world);
        for (; d < recording.digests.size() && recording.digests[d].first == frame; ++d) {
            ++result.digestsCompared;
            // Keeps the first differing frame; the replay still runs to its end, and later digests
            // are still counted.
            if (result.divergedAt < 0 && StateDigest(world) != recording.digests[d].second)
                result.divergedAt = frame;
        }
    }
    result.frames = static_cast<int64_t>(recording.steps.size());
    result.gameSeconds = world.time().time();
    result.finalDigest = StateDigest(world);
    return result;
}

}  // namespace rg
