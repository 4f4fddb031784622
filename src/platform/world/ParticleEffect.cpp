#include "platform/world/ParticleEffect.h"

#include "platform/world/World.h"

namespace rg {

void ParticleEffect::Play() {
    playing_ = true;
    time_ = 0;
    WakeUpdate();
}

void ParticleEffect::Stop() {
    playing_ = false;
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::Update() {
    if (!playing_) {  // nothing to count until Play
        SleepUpdate();
        return;
    }
    time_ += world().time().deltaTime();
    if (loop || time_ < duration) return;
    // A spark that has run its course leaves the update list now rather than on a frame of its own.
    playing_ = false;
    SleepUpdate();
}

}  // namespace rg
