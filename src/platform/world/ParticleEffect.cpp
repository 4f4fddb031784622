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
    if (!loop && time_ >= duration) playing_ = false;
}

}  // namespace rg
