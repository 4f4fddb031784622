#include "platform/world/ParticleEffect.h"

#include "platform/world/World.h"

namespace rg {

void ParticleEffect::CatchUp() const {
    const World& w = world();
    const FrameTimeLog& log = w.frameTimes();
    const int64_t seen = w.UpdateTickSeen(*this);
    if (counting() && seen > seenTick_) {
        if (log.kept(seenTick_ + 1)) {
            for (int64_t t = seenTick_ + 1; t <= seen; ++t) {
                time_ += log.delta(t);
                if (!loop && time_ >= duration) {
                    playing_ = false;
                    break;
                }
            }
        } else {  // left unlooked at for longer than the log keeps: the game time since, in one sum
            time_ += static_cast<float>(log.total(seen) - seenTotal_);
            if (!loop && time_ >= duration) playing_ = false;
        }
    }
    seenTick_ = seen;
    seenTotal_ = log.total(seen);
}

void ParticleEffect::Play() {
    CatchUp();
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::Stop() {
    CatchUp();
    playing_ = false;
}

void ParticleEffect::OnEnable() {
    CatchUp();
    live_ = true;
    if (playOnAwake) Play();
}

void ParticleEffect::Start() {
    CatchUp();
    started_ = true;
}

void ParticleEffect::OnDisable() {
    CatchUp();
    live_ = false;
}

}  // namespace rg
