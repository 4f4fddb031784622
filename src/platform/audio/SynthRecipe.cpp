#include "platform/audio/SynthRecipe.h"

#include <cmath>

#include "platform/assets/DataErrors.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"

namespace rg {

namespace {

const std::pair<const char*, SynthRecipe::Wave> kWaves[] = {{"sine", SynthRecipe::Wave::Sine},
                                                            {"square", SynthRecipe::Wave::Square},
                                                            {"triangle", SynthRecipe::Wave::Triangle},
                                                            {"saw", SynthRecipe::Wave::Saw},
                                                            {"noise", SynthRecipe::Wave::Noise}};

}  // namespace

std::vector<float> SynthRecipe::Render(int rate, uint32_t seed) const {
    const int n = std::max(1, static_cast<int>(length * static_cast<float>(rate)));
    std::vector<float> out(static_cast<size_t>(n));
    const float attack = std::min(0.005f, length * 0.2f);
    double phase = 0;
    uint32_t noise = seed ? seed : 1;
    float held = 0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float k = static_cast<float>(i) / static_cast<float>(n);
        // The pitch glides exponentially, as a slide by ear does.
        float hz = fromHz * std::pow(toHz / fromHz, k);
        double step = hz / static_cast<double>(rate);
        double before = phase;
        phase += step;
        phase -= std::floor(phase);
        float p = static_cast<float>(phase);
        float s = 0;
        switch (wave) {
            case Wave::Sine:
                s = std::sin(p * 6.2831853f);
                break;
            case Wave::Square:
                s = p < 0.5f ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                s = p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
                break;
            case Wave::Saw:
                s = 2 * p - 1;
                break;
            case Wave::Noise:
                // A new random level once per cycle of the pitch: the pitch colours the noise.
                if (phase < before || i == 0) {
                    noise ^= noise << 13;
                    noise ^= noise >> 17;
                    noise ^= noise << 5;
                    held = static_cast<float>(noise & 0xffff) / 32767.5f - 1.0f;
                }
                s = held;
                break;
        }
        float envelope = t < attack ? t / attack : std::pow(1.0f - k, 1.6f);
        out[static_cast<size_t>(i)] = s * envelope * volume;
    }
    return out;
}

bool SynthRecipes::Parse(std::string_view text, DataErrors& errors, SynthRecipes& out) {
    JsonParse parse = ParseJson(text);
    if (!parse.ok) {
        errors.Add(parse.errorLine, "", parse.error);
        return false;
    }
    JsonFields root(parse.root, "", errors);
    root.OptString("description", "");
    if (const Json* sounds = root.Object("sounds")) {
        out.soundsLine_ = sounds->line();
        for (const auto& [key, value] : sounds->members()) {
            JsonFields f(value, "sounds." + key, errors);
            if (!f.ok()) continue;  // reported by the reader
            SynthRecipe r;
            std::string wave = f.String("wave");
            bool known = false;
            for (auto& [name, w] : kWaves)
                if (wave == name) {
                    r.wave = w;
                    known = true;
                }
            if (f.Has("wave") && !known)
                f.Error("wave", "\"" + wave + "\" is not one of sine, square, triangle, saw, noise");
            r.fromHz = f.Float("from", 440);
            f.InRange("from", r.fromHz, 20, 20000);
            r.toHz = f.Float("to", r.fromHz);
            f.InRange("to", r.toHz, 20, 20000);
            r.length = f.Float("length", 0.1f);
            f.InRange("length", r.length, 0.005, 3);
            r.volume = f.Float("volume", 0.5f);
            f.InRange("volume", r.volume, 0, 1);
            f.Finish();
            out.recipes_[key] = r;
        }
    }
    root.Finish();
    return errors.ok();
}

bool SynthRecipes::Load(const std::string& dir, std::vector<std::string>& errors, SynthRecipes& out) {
    std::string path = dir + "/" + kFile;
    DataErrors e(path);
    std::string text;
    if (!ReadTextFile(path, text))
        e.Add(1, "", ReadFailure(path));
    else
        Parse(text, e, out);
    for (const std::string& m : e.messages())
        errors.push_back(m);
    return e.ok();
}

const SynthRecipe* SynthRecipes::Find(const std::string& key) const {
    auto it = recipes_.find(key);
    return it == recipes_.end() ? nullptr : &it->second;
}

}  // namespace rg
