/*
 * Builds a Recording from a running session. Begin takes the starting conditions and hooks the
 * recorder into the input, Started opens the log, and from then on every input or window event
 * goes through Note while BeforeStep and AfterStep add steps and digests. Between steps the
 * session's frame count is the index of the next step, so events carry it as it is and digests
 * carry it less one.
 */
#include "app/Recorder.h"

#include "app/GameSession.h"
#include "platform/store/SettingsStore.h"
#include "platform/world/World.h"

namespace rg {

void Recorder::Begin(GameSession& game, const std::string& dataDir, uint64_t seed, const std::string& device,
                     bool playerClosesAds) {
    game_ = &game;
    World& world = game.world();
    recording_ = Recording{};
    recording_.gameVersion = GameVersion();
    recording_.seed = seed;
    recording_.device = device;
    recording_.playerClosesAds = playerClosesAds;
    recording_.dataChecksum = DataChecksum(dataDir);
    recording_.screen = world.screenSize();
    recording_.wallMicros = world.wallClock().UnixMicros();
    recording_.utcOffsetSeconds = world.wallClock().UtcOffsetSeconds(recording_.wallMicros / 1'000'000);
    recording_.save = world.store().Snapshot();
    world.input().SetTap(this);
    FollowClock(world, recording_);
}

void Recorder::Started() {
    if (!game_) return;
    recording_.firstFrame = game_->frames();
    started_ = true;
}

Recorder::~Recorder() {
    Detach();
}

// Unhooks the input so that it keeps no pointer to a dead recorder; the session must still exist
// here. A second call does nothing.
void Recorder::Detach() {
    if (game_) game_->world().input().SetTap(nullptr);
    game_ = nullptr;
    started_ = false;
}

void Recorder::FollowClock(World& world, const Recording& recording) {
    const double real = world.time().realtimeSinceStartup();
    // After 2.5 real seconds the clock stands 2,500,000 microseconds past the start.
    world.wallClock().Set(recording.wallMicros + static_cast<int64_t>(real * 1e6),
                          recording.utcOffsetSeconds);
}

void Recorder::Note(Recording::Event e) {
    if (!started_) return;
    e.frame = game_->frames();
    recording_.events.push_back(std::move(e));
}

void Recorder::Posted(const PointerEvent& e) {
    Recording::Event ev;
    ev.kind = Recording::Event::Kind::Pointer;
    ev.pointer = e;
    Note(ev);
}

void Recorder::Posted(const KeyEvent& e) {
    Recording::Event ev;
    ev.kind = Recording::Event::Kind::Key;
    ev.key = e;
    Note(ev);
}

void Recorder::AdClosed() {
    Recording::Event ev;
    ev.kind = Recording::Event::Kind::AdClosed;
    Note(ev);
}

void Recorder::AppPaused(bool paused) {
    Recording::Event ev;
    ev.kind = Recording::Event::Kind::AppPause;
    ev.paused = paused;
    Note(ev);
}

void Recorder::Resized(Vec2 pixels) {
    Recording::Event ev;
    ev.kind = Recording::Event::Kind::Resize;
    ev.size = pixels;
    Note(ev);
}

void Recorder::BeforeStep(float dt) {
    if (!game_) return;
    FollowClock(game_->world(), recording_);
    if (started_) recording_.steps.push_back(dt);
}

void Recorder::AfterStep() {
    if (!started_) return;
    // With a first frame of 10, the first digest falls on frame 69, the 60th step.
    const int64_t frame = game_->frames() - 1;
    if ((frame - recording_.firstFrame + 1) % kDigestFrames == 0)
        recording_.digests.emplace_back(frame, StateDigest(game_->world()));
}

void Recorder::Mark() {
    if (!started_ || recording_.steps.empty()) return;
    const int64_t frame = game_->frames() - 1;
    // AfterStep may have just digested this frame, and Parse refuses two digests of one frame.
    if (recording_.digests.empty() || recording_.digests.back().first != frame)
        recording_.digests.emplace_back(frame, StateDigest(game_->world()));
}

}  // namespace rg
