#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SynthRecipe.h"

namespace rg {

// Plays clips on the audio device. Every clip key sounds: the recipe of that key from the data folder's
// sound recipes, rendered once and kept, or a short neutral blip for a key without a recipe. Voices are
// mixed in the device's callback with their volume and the listener's.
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

    static constexpr int kRate = 44100;
    static constexpr size_t kMaxVoices = 32;

private:
    struct Clip {
        std::vector<float> samples;
    };
    struct Playing {
        Voice voice = 0;
        const Clip* clip = nullptr;
        double position = 0;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };
    SdlAudioBackend() = default;
    const Clip& ClipFor(const std::string& key);
    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(float* out, int frames);

    SDL_AudioDeviceID device_ = 0;
    SynthRecipes recipes_;
    std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
    std::vector<Playing> voices_;  // touched under the device lock
    float listener_ = 1;
    Voice next_ = 1;
};

}  // namespace rg
