#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Vec.h"
#include "platform/world/Component.h"

namespace rg {

// The particle-effect stand-in: what plays, for how long, and the settings the game changes (a force
// over lifetime, a colour). The renderer draws it from `kind` and the time since it started.
//
// An effect has no Update: its time is the game time of the frames it was playing on an active object
// since it started, worked out from the world's frame times when asked. It reads exactly as a count
// stepped by Update would (the same floats added in the same order, the same frame it runs out), while
// the hundreds of sparks and trails in the air cost the frame nothing.
//
// Aligned to a cache line, with what showing, hiding and the count ask for first: a spark shown or put
// away reads the component's own line and one line of its counting.
class alignas(64) ParticleEffect : public Component {
public:
    float duration = 1;  // the main duration, seconds
    bool loop = false;
    bool playOnAwake = false;

private:
    mutable bool playing_ = false;
    bool live_ = false;     // enabled on an active object
    bool started_ = false;  // its Start ran (an Update would have come only after it)
    mutable float time_ = 0;
    mutable int64_t seenTick_ = 0;  // the last frame time counted (or passed over while not counting)
    mutable double seenTotal_ = 0;  // the game time summed up to it
    // A stretch it was counting before it was last put away, added when next looked at; a pooled effect
    // is mostly played again before anyone looks, and then it never needs adding up.
    mutable int64_t heldFrom_ = 0;
    mutable int64_t heldTo_ = 0;
    mutable double heldFromTotal_ = 0;
    mutable double heldToTotal_ = 0;

public:
    std::string kind;        // what the renderer draws ("Smoke", "Impact", "DeathSpider", ...)
    Vec2 forceOverLifetime;  // multipliers of the authored force (smoke blown back while travelling)
    Color color = Color::White();

    void Play();
    void Stop();
    bool isPlaying() const {
        CatchUp();
        return playing_;
    }
    float time() const {  // seconds since it last started playing
        CatchUp();
        return time_;
    }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Adds the frames it has not counted yet once the oldest of them is half as old as the world keeps
    // frame times, so that an effect nobody looks at for long (off screen, or a headless run that draws
    // only its last frame) still adds them one by one. The world asks every effect in turn, each one
    // often enough, with the oldest frame it may leave uncounted (half the log's age ago).
    void CountBeforeTheLogForgets(int64_t oldest) const;

private:
    // Adds the frame times since the last look while it was counting (playing, started, on an active
    // object): the frames an Update of it would have seen.
    void CatchUp() const;
    // Adds the frame times of ticks (from, to] while it still plays; the totals: the game time at both.
    void Count(int64_t from, int64_t to, double fromTotal, double toTotal) const;
    void MoveSeenTo(int64_t tick) const;
    bool counting() const { return playing_ && live_ && started_; }
};

}  // namespace rg
