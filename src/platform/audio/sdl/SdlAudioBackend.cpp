/*
 * Plays mixed sound through an SDL device, whose own thread pulls samples by calling Callback,
 * while the public methods change the mixer's voices under the device lock. While recording, the
 * callback also appends what it mixed to played_. Flush takes that buffer and writes it to the WAV
 * file, so the callback itself does no file work.
 */
#include "platform/audio/sdl/SdlAudioBackend.h"

namespace rg {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(SynthRecipes recipes, std::string& why) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(std::move(recipes)));
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    // The callback keeps this raw pointer; returning the unique_ptr moves ownership, not the
    // object, so it stays valid.
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // Allowing no changes (the last 0) makes SDL convert for the hardware, so Callback can count
    // on mono floats at kRate.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // SDL opens devices paused; the callback starts running here, once device_ is set.
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing first ends the callback, so played_ has stopped growing when the last Flush empties
    // it.
    if (device_) SDL_CloseAudioDevice(device_);
    Flush();
    wav_.Close();
}

AudioBackend::Voice SdlAudioBackend::Play(const std::string& clipKey, float volume, bool loop) {
    mixer_.Prepare(clipKey);  // rendering a new clip stays out of the device's lock
    SDL_LockAudioDevice(device_);
    Voice v = mixer_.Play(clipKey, volume, loop);
    SDL_UnlockAudioDevice(device_);
    return v;
}

void SdlAudioBackend::Stop(Voice voice) {
    SDL_LockAudioDevice(device_);
    mixer_.Stop(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetVoiceVolume(Voice voice, float volume) {
    SDL_LockAudioDevice(device_);
    mixer_.SetVoiceVolume(voice, volume);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetVoicePitch(Voice voice, float pitch) {
    SDL_LockAudioDevice(device_);
    mixer_.SetVoicePitch(voice, pitch);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetListenerVolume(float volume) {
    SDL_LockAudioDevice(device_);
    mixer_.SetListenerVolume(volume);
    SDL_UnlockAudioDevice(device_);
}

bool SdlAudioBackend::Record(const std::string& path) {
    // Opened before taking the lock, so a slow or failing open neither holds up the callback nor
    // sets recording_.
    if (!wav_.Open(path, kRate)) return false;
    SDL_LockAudioDevice(device_);
    recording_ = true;
    played_.reserve(kRate);
    SDL_UnlockAudioDevice(device_);
    return true;
}

void SdlAudioBackend::Flush() {
    if (!wav_.isOpen()) return;
    writing_.clear();
    if (device_) SDL_LockAudioDevice(device_);
    // Only the swap needs the lock; the slower file write works on writing_, which the callback
    // never touches.
    played_.swap(writing_);
    if (device_) SDL_UnlockAudioDevice(device_);
    wav_.Write(writing_.data(), writing_.size());
}

// Runs on the device's thread with the device locked against the game's calls.
void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    float* out = reinterpret_cast<float*>(stream);
    // One channel makes a frame one float: 4096 bytes are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float));
    backend->mixer_.Mix(out, frames);
    if (backend->recording_) backend->played_.insert(backend->played_.end(), out, out + frames);
}

}  // namespace rg
