/*
 * Renders clips by key and sums the playing voices into a float buffer. Play appends a voice that
 * points at its cached clip, and each Mix call moves the voices on by the frames asked for, then
 * drops the ones that have ended. The position in a clip belongs to the voice, so one clip can
 * sound several times at once.
 */
#include "platform/audio/SynthMixer.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace rg {

SynthMixer::SynthMixer(SynthRecipes recipes, int rate) : recipes_(std::move(recipes)), rate_(rate) {
    voices_.reserve(kMaxVoices);
}

const SynthMixer::Clip& SynthMixer::ClipFor(const std::string& key) {
    auto it = clips_.find(key);
    if (it != clips_.end()) return *it->second;
    SynthRecipe recipe;
    if (const SynthRecipe* r = recipes_.Find(key)) {
        recipe = *r;
    } else {
        // No recipe: a soft blip, so that the sound is still heard.
        SynthNote blip;
        blip.wave = SynthNote::Wave::Triangle;
        blip.fromHz = 660;
        blip.toHz = 520;
        blip.length = 0.08f;
        blip.volume = 0.25f;
        recipe = SynthRecipe::Note(blip);
    }
    auto clip = std::make_unique<Clip>();
    // The seed comes from the key, and the low bit keeps it from being zero.
    clip->samples = recipe.Render(rate_, static_cast<uint32_t>(std::hash<std::string>{}(key)) | 1u);
    const Clip& out = *clip;
    // The clip sits on the heap and is not dropped from the cache while the mixer lives, so the
    // pointers held by voices stay valid.
    clips_.emplace(key, std::move(clip));
    return out;
}

void SynthMixer::Prepare(const std::string& clipKey) {
    ClipFor(clipKey);
}

SynthMixer::Voice SynthMixer::Play(const std::string& clipKey, float volume, bool loop) {
    const Clip& clip = ClipFor(clipKey);
    // Voices are appended as they start, so the first is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    const Voice v = next_++;
    voices_.push_back({v, &clip, 0, volume, 1, loop});
    return v;
}

void SynthMixer::Stop(Voice voice) {
    std::erase_if(voices_, [voice](const Playing& p) { return p.voice == voice; });
}

void SynthMixer::SetVoiceVolume(Voice voice, float volume) {
    for (Playing& p : voices_)
        if (p.voice == voice) p.volume = volume;
}

void SynthMixer::SetVoicePitch(Voice voice, float pitch) {
    for (Playing& p : voices_)
        if (p.voice == voice) p.pitch = std::clamp(pitch, 0.25f, 4.0f);
}

void SynthMixer::SetListenerVolume(float volume) {
    listener_ = std::clamp(volume, 0.0f, 1.0f);
}

void SynthMixer::Mix(float* out, int frames) {
    std::memset(out, 0, static_cast<size_t>(frames) * sizeof(float));
    for (Playing& p : voices_) {
        const std::vector<float>& s = p.clip->samples;
        if (s.empty()) continue;
        for (int i = 0; i < frames; ++i) {
            // The position is fractional and is cut down to a sample index: at pitch 1.5 it runs
            // 0, 1.5, 3, 4.5 and reads samples 0, 1, 3, 4.
            size_t at = static_cast<size_t>(p.position);
            if (at >= s.size()) {
                if (!p.loop) break;
                p.position -= static_cast<double>(s.size());
                at = static_cast<size_t>(p.position);
            }
            out[i] += s[at] * p.volume;
            p.position += p.pitch;
        }
    }
    // A non-looping voice whose clip has no samples goes here too, as its position 0 is already at
    // the end.
    std::erase_if(voices_, [](const Playing& p) {
        return !p.loop && p.position >= static_cast<double>(p.clip->samples.size());
    });
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i] * listener_, -1.0f, 1.0f);
}

}  // namespace rg
