#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SynthRecipe.h"

namespace rg {

// Mixes the sounds being played into one mono stream. Every clip key sounds: the recipe of that key,
// rendered once and kept, or a short neutral blip for a key without a recipe. Not thread-safe: a device's
// callback and the game share it under the device's lock.
class SynthMixer {
public:
    using Voice = AudioBackend::Voice;
    static constexpr size_t kMaxVoices = 32;  // past this the oldest gives way

    SynthMixer(SynthRecipes recipes, int rate);

    // Renders the clip when first asked; call from the game's side, not from a device's callback.
    void Prepare(const std::string& clipKey);
    Voice Play(const std::string& clipKey, float volume, bool loop);
    void Stop(Voice voice);
    void SetVoiceVolume(Voice voice, float volume);
    void SetVoicePitch(Voice voice, float pitch);
    void SetListenerVolume(float volume);
    // Adds nothing and writes `frames` samples: the voices with their volumes and the listener's.
    void Mix(float* out, int frames);

    int rate() const { return rate_; }
    size_t voices() const { return voices_.size(); }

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
    const Clip& ClipFor(const std::string& key);

    SynthRecipes recipes_;
    int rate_;
    std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
    std::vector<Playing> voices_;
    float listener_ = 1;
    Voice next_ = 1;
};

}  // namespace rg
