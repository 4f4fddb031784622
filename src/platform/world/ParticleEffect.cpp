/*
 * Works out an effect's playing time lazily from the world's log of frame times. seenTick_ marks
 * how far time has been counted, and CatchUp adds what came after it. Hiding an effect only
 * records the uncounted stretch, which CatchUp adds later or Play throws away.
 */
#include "platform/world/ParticleEffect.h"

#include "platform/world/World.h"

namespace rg {

void ParticleEffect::Count(int64_t from, int64_t to, double fromTotal, double toTotal) const {
    if (!playing_ || to <= from) return;
    const FrameTimeLog& log = world().frameTimes();
    if (log.kept(from + 1)) {
        for (int64_t t = from + 1; t <= to; ++t) {
            time_ += log.delta(t);
            // Stopping at the very frame that reaches the duration leaves time_ where a per-frame
            // count would have ended.
            if (!loop && time_ >= duration) {
                playing_ = false;
                return;
            }
        }
    } else {  // left unlooked at for longer than the log keeps: the game time since, in one sum
        time_ += static_cast<float>(toTotal - fromTotal);
        if (!loop && time_ >= duration) playing_ = false;
    }
}

void ParticleEffect::MoveSeenTo(int64_t tick) const {
    seenTick_ = tick;
    seenTotal_ = world().frameTimes().total(tick);
}

void ParticleEffect::CatchUp() const {
    if (heldTo_ > heldFrom_) {  // the held stretch came first
        Count(heldFrom_, heldTo_, heldFromTotal_, heldToTotal_);
        heldFrom_ = heldTo_ = 0;
    }
    const int64_t seen = world().UpdateTickSeen(*this);
    // Tested after the held stretch, which may have ended the effect.
    if (counting()) Count(seenTick_, seen, seenTotal_, world().frameTimes().total(seen));
    MoveSeenTo(seen);
}

void ParticleEffect::CountBeforeTheLogForgets(int64_t oldest) const {
    // Either stretch can hold the oldest uncounted frame, so both starts are checked.
    const bool heldTooLong = heldTo_ > heldFrom_ && heldFrom_ < oldest;
    if (heldTooLong || (counting() && seenTick_ < oldest)) CatchUp();
}

void ParticleEffect::Play() {
    heldFrom_ = heldTo_ = 0;  // whatever it had counted is gone
    MoveSeenTo(world().UpdateTickSeen(*this));
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::Stop() {
    // Must come before playing_ is cleared, since the frames up to now count only while it is set.
    CatchUp();
    playing_ = false;
}

void ParticleEffect::OnEnable() {
    MoveSeenTo(world().UpdateTickSeen(*this));  // not counting until now
    live_ = true;
    if (playOnAwake) Play();
}

void ParticleEffect::Start() {
    MoveSeenTo(world().UpdateTickSeen(*this));  // not counting until now
    started_ = true;
}

void ParticleEffect::OnDisable() {
    const int64_t seen = world().UpdateTickSeen(*this);
    if (counting() && seen > seenTick_) {
        if (heldTo_ > heldFrom_) {
            CatchUp();  // one stretch held at a time
        } else {
            // Seen up to tick 10 and hidden at 25, the effect holds ticks 11 to 25.
            heldFrom_ = seenTick_;
            heldTo_ = seen;
            heldFromTotal_ = seenTotal_;
            heldToTotal_ = world().frameTimes().total(seen);
        }
    }
    MoveSeenTo(seen);
    // Cleared last because counting(), used above and in CatchUp, depends on it.
    live_ = false;
}

}  // namespace rg
