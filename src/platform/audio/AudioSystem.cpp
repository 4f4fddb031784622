/*
 * Sets up a world's audio on first use and keeps a backend installed from then on, so code that
 * comes through Of can call backend() without a check.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/math/MathUtil.h"
#include "platform/world/World.h"

namespace rg {

AudioSystem& AudioSystem::Of(World& world) {
    AudioSystem& audio = world.Static<AudioSystem>();
    if (!audio.world_) audio.Bind(world);
    return audio;
}

void AudioSystem::Bind(World& world) {
    world_ = &world;
    if (!backend_) SetBackend(std::make_unique<NullAudioBackend>(&world.time()));
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>(world_ ? &world_->time() : nullptr);
    backend_ = std::move(backend);
    recorder_ = dynamic_cast<NullAudioBackend*>(backend_.get());
    // The new backend has not heard of earlier volume changes, so it is told the current one.
    backend_->SetListenerVolume(listenerVolume_);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = math::Clamp01(volume);
    backend_->SetListenerVolume(listenerVolume_);
}

}  // namespace rg
