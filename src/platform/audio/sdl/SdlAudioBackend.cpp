#include "platform/audio/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cstring>

namespace rg {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(SynthRecipes recipes, std::string& why) {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->recipes_ = std::move(recipes);
    backend->voices_.reserve(kMaxVoices);
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_) SDL_CloseAudioDevice(device_);
}

const SdlAudioBackend::Clip& SdlAudioBackend::ClipFor(const std::string& key) {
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
    clip->samples = recipe.Render(kRate, static_cast<uint32_t>(std::hash<std::string>{}(key)) | 1u);
    const Clip& out = *clip;
    clips_.emplace(key, std::move(clip));
    return out;
}

AudioBackend::Voice SdlAudioBackend::Play(const std::string& clipKey, float volume, bool loop) {
    const Clip& clip = ClipFor(clipKey);
    SDL_LockAudioDevice(device_);
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
    Voice v = next_++;
    voices_.push_back({v, &clip, 0, volume, 1, loop});
    SDL_UnlockAudioDevice(device_);
    return v;
}

void SdlAudioBackend::Stop(Voice voice) {
    SDL_LockAudioDevice(device_);
    std::erase_if(voices_, [voice](const Playing& p) { return p.voice == voice; });
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetVoiceVolume(Voice voice, float volume) {
    SDL_LockAudioDevice(device_);
    for (Playing& p : voices_)
        if (p.voice == voice) p.volume = volume;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetVoicePitch(Voice voice, float pitch) {
    SDL_LockAudioDevice(device_);
    for (Playing& p : voices_)
        if (p.voice == voice) p.pitch = std::clamp(pitch, 0.25f, 4.0f);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::SetListenerVolume(float volume) {
    SDL_LockAudioDevice(device_);
    listener_ = std::clamp(volume, 0.0f, 1.0f);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(sizeof(float)));
}

// Runs on the device's thread with the device locked against the game's calls.
void SdlAudioBackend::Mix(float* out, int frames) {
    std::memset(out, 0, static_cast<size_t>(frames) * sizeof(float));
    for (Playing& p : voices_) {
        const std::vector<float>& s = p.clip->samples;
        if (s.empty()) continue;
        for (int i = 0; i < frames; ++i) {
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
    std::erase_if(voices_, [](const Playing& p) {
        return !p.loop && p.position >= static_cast<double>(p.clip->samples.size());
    });
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i] * listener_, -1.0f, 1.0f);
}

}  // namespace rg
