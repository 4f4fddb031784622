#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SynthMixer.h"
#include "platform/audio/WavWriter.h"

namespace rg {

// Plays clips on the audio device: the mixer of the sound recipes, run by the device's callback. What the
// device plays can also be written to a WAV file (Record, then Flush now and then from the game's side).
class SdlAudioBackend : public AudioBackend {
public:
    // Null when there is no audio device (the caller keeps the silent backend); `why` says what failed.
    static std::unique_ptr<SdlAudioBackend> Open(SynthRecipes recipes, std::string& why);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    Voice Play(const std::string& clipKey, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVoiceVolume(Voice voice, float volume) override;
    void SetVoicePitch(Voice voice, float pitch) override;
    void SetListenerVolume(float volume) override;

    // Records from now on; false when the file cannot be written.
    bool Record(const std::string& path);
    // Writes what the device has played since the last flush.
    void Flush();

    static constexpr int kRate = 44100;

private:
    explicit SdlAudioBackend(SynthRecipes recipes) : mixer_(std::move(recipes), kRate) {}
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    SynthMixer mixer_;  // touched under the device lock
    bool recording_ = false;
    std::vector<float> played_;  // since the last flush, under the device lock
    std::vector<float> writing_;
    WavWriter wav_;
};

}  // namespace rg
