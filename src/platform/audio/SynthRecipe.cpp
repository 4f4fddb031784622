/*
 * Reads sound recipes from JSON and renders them to samples. Reading goes from the root object
 * down to voices and notes and collects problems in one shared DataErrors, so a bad entry does not
 * keep the later ones from being read. Rendering adds the notes into one zeroed buffer, where
 * overlapping voices sum, and clamps only at the end. One noise state runs through a whole render,
 * so the result depends on the order of voices and notes as well as on the seed.
 */
#include "platform/audio/SynthRecipe.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/DataErrors.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"

namespace rg {

namespace {

const std::pair<const char*, SynthNote::Wave> kWaves[] = {{"sine", SynthNote::Wave::Sine},
                                                          {"square", SynthNote::Wave::Square},
                                                          {"triangle", SynthNote::Wave::Triangle},
                                                          {"saw", SynthNote::Wave::Saw},
                                                          {"noise", SynthNote::Wave::Noise}};

// The lower limit has to stay above zero, because RenderNote divides by the starting pitch.
constexpr Bound kPitch{20, 20000, false, "Hz"};
constexpr Bound kNoteSeconds{0.005, 10, false, "seconds"};
constexpr Bound kRestSeconds{0, 10, false, "seconds"};
constexpr Bound kDecay{0, 20, false, ""};
constexpr Bound kVibratoHz{0, 100, false, "Hz"};
constexpr Bound kRepeat{1, 64, false, ""};
// A whole recipe stays short enough to be rendered once and kept.
constexpr float kMaxRecipeSeconds = 60;

// Adds one note to `out` from sample `start`; returns the sample after its rest.
size_t RenderNote(const SynthNote& n, int rate, size_t start, uint32_t& noise, std::vector<float>& out) {
    // At least one sample, so that the division by count below is never by zero. At a rate of
    // 44100 a note of 0.1 s gets 4410.
    const size_t count = std::max<size_t>(1, static_cast<size_t>(n.length * static_cast<float>(rate)));
    // The attack lasts 5 ms or a fifth of the note, whichever is shorter: 5 ms for a note of 0.1
    // s, 2 ms for one of 0.01 s.
    const float attack = std::min(0.005f, n.length * 0.2f);
    double phase = 0;
    float held = 0;
    // The test against the buffer's size is needed because Render rounds the whole length once,
    // while starts and lengths of notes are rounded one by one.
    for (size_t i = 0; i < count && start + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float k = static_cast<float>(i) / static_cast<float>(count);
        // The pitch glides exponentially, as a slide by ear does.
        float hz = n.fromHz * std::pow(n.toHz / n.fromHz, k);
        // Swings the pitch by the depth to both sides: 440 Hz with a depth of 0.1 moves between
        // 396 and 484 Hz.
        if (n.vibratoHz > 0) hz *= 1.0f + n.vibratoDepth * std::sin(6.2831853f * n.vibratoHz * t);
        const double before = phase;
        // The phase is summed up sample by sample because the pitch changes on the way; working it
        // out from t and the current pitch would make the wave jump. Taking off the whole part
        // keeps it within one cycle, and a phase lower than before shows the noise case that a new
        // cycle has begun.
        phase += hz / static_cast<double>(rate);
        phase -= std::floor(phase);
        const float p = static_cast<float>(phase);
        float s = 0;
        switch (n.wave) {
            case SynthNote::Wave::Sine:
                s = std::sin(p * 6.2831853f);
                break;
            case SynthNote::Wave::Square:
                s = p < 0.5f ? 1.0f : -1.0f;
                break;
            case SynthNote::Wave::Triangle:
                // Rises from -1 at phase 0 to 1 at 0.5 and falls back: 0.25 and 0.75 both give 0.
                s = p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
                break;
            case SynthNote::Wave::Saw:
                s = 2 * p - 1;
                break;
            case SynthNote::Wave::Noise:
                // A new random level once per cycle of the pitch: the pitch colours the noise.
                if (phase < before || i == 0) {
                    // A xorshift step. A state of zero would stay zero for good, which is why
                    // Render never starts with one.
                    noise ^= noise << 13;
                    noise ^= noise >> 17;
                    noise ^= noise << 5;
                    // The low 16 bits are spread over -1 to 1: 0 gives -1 and 65535 gives 1.
                    held = static_cast<float>(noise & 0xffff) / 32767.5f - 1.0f;
                }
                s = held;
                break;
        }
        // A straight rise during the attack, then a power of the share of the note that is left.
        // With a decay of 1.6 the level halfway through is 0.5^1.6, about 0.33; with 0 it stays at
        // 1.
        const float envelope = t < attack ? t / attack : std::pow(1.0f - k, n.decay);
        out[start + i] += s * envelope * n.volume;
    }
    // Counts the full length even if the loop stopped at the buffer's end.
    return start + count + static_cast<size_t>(n.rest * static_cast<float>(rate));
}

bool ReadNote(JsonFields& f, SynthNote& n) {
    const std::string wave = f.String("wave");
    bool known = false;
    for (auto& [name, w] : kWaves)
        if (wave == name) {
            n.wave = w;
            known = true;
        }
    if (f.Has("wave") && !known)
        f.Error("wave", "\"" + wave + "\" is not one of sine, square, triangle, saw, noise");
    n.fromHz = f.Float("from", kPitch, 440);
    // Falls back to the value just read for "from", so a note without "to" keeps one pitch; "from"
    // has to be read first.
    n.toHz = f.OptFloat("to", n.fromHz, kPitch);
    n.length = f.Float("length", kNoteSeconds, 0.1f);
    n.volume = f.Float("volume", bounds::kFraction, 0.5f);
    n.rest = f.OptFloat("rest", 0, kRestSeconds);
    n.decay = f.OptFloat("decay", n.decay, kDecay);
    n.vibratoHz = f.OptFloat("vibrato", 0, kVibratoHz);
    n.vibratoDepth = f.OptFloat("vibratoDepth", 0, bounds::kFraction);
    return known;
}

void ReadNotes(const Json& list, const std::string& path, DataErrors& errors, SynthVoice& voice) {
    for (size_t i = 0; i < list.items().size(); ++i) {
        JsonFields n(list.items()[i], path + "[" + std::to_string(i) + "]", errors);
        // Only this entry is passed over; the notes after it are still read and checked.
        if (!n.ok()) continue;
        SynthNote note;
        ReadNote(n, note);
        n.Finish();
        voice.notes.push_back(note);
    }
    if (list.items().empty()) errors.Add(list.line(), path, "needs at least one note");
}

// A recipe is one note, a line of "notes", or "voices" that play together, each optionally repeated.
SynthRecipe ReadRecipe(JsonFields& f, DataErrors& errors) {
    SynthRecipe r;
    // The first form found decides: "voices", then "notes", else the object's own fields are read
    // as a single note.
    if (f.Has("voices")) {
        if (const Json* voices = f.Array("voices")) {
            for (size_t v = 0; v < voices->items().size(); ++v) {
                const std::string path = f.Field("voices") + "[" + std::to_string(v) + "]";
                JsonFields vf(voices->items()[v], path, errors);
                if (!vf.ok()) continue;
                SynthVoice voice;
                voice.delay = vf.OptFloat("delay", 0, kRestSeconds);
                if (const Json* notes = vf.Array("notes"))
                    ReadNotes(*notes, vf.Field("notes"), errors, voice);
                vf.Finish();
                r.voices.push_back(voice);
            }
            if (voices->items().empty()) f.Error("voices", "needs at least one voice");
        }
    } else if (f.Has("notes")) {
        SynthVoice voice;
        if (const Json* notes = f.Array("notes")) ReadNotes(*notes, f.Field("notes"), errors, voice);
        r.voices.push_back(voice);
    } else {
        SynthNote note;
        ReadNote(f, note);
        r.voices.push_back({0, {note}});
    }
    // Read before the length check, since Length multiplies by it: a line of 4 s repeated 16 times
    // lasts 64 s and is reported.
    r.repeat = f.OptInt("repeat", 1, kRepeat);
    if (r.Length() > kMaxRecipeSeconds)
        f.Error("the sound lasts " + FormatNumber(r.Length()) + " seconds; at most " +
                FormatNumber(kMaxRecipeSeconds) + " are kept");
    return r;
}

}  // namespace

// The last note's rest counts as well, so a repeated sound keeps that gap before it starts again.
float SynthVoice::Length() const {
    float t = delay;
    for (const SynthNote& n : notes)
        t += n.length + n.rest;
    return t;
}

SynthRecipe SynthRecipe::Note(const SynthNote& note) {
    SynthRecipe r;
    r.voices.push_back({0, {note}});
    return r;
}

float SynthRecipe::Length() const {
    float longest = 0;
    for (const SynthVoice& v : voices)
        longest = std::max(longest, v.Length());
    return longest * static_cast<float>(std::max(1, repeat));
}

std::vector<float> SynthRecipe::Render(int rate, uint32_t seed) const {
    float once = 0;
    for (const SynthVoice& v : voices)
        once = std::max(once, v.Length());
    // The longest voice sets the period, and shorter ones are silent until the next round. With
    // voices of 0.5 s and 0.3 s at 44100 and two rounds, the period is 22050, the buffer holds
    // 44100 samples and the second round starts at 22050.
    const size_t period = std::max<size_t>(1, static_cast<size_t>(once * static_cast<float>(rate)));
    const int times = std::max(1, repeat);
    std::vector<float> out(period * static_cast<size_t>(times), 0.0f);
    uint32_t noise = seed ? seed : 1;
    for (int r = 0; r < times; ++r) {
        const size_t base = period * static_cast<size_t>(r);
        for (const SynthVoice& v : voices) {
            // Each round starts from its own base and not where the last note ended, so rounding
            // in the notes does not shift later rounds.
            size_t at = base + static_cast<size_t>(v.delay * static_cast<float>(rate));
            for (const SynthNote& n : v.notes)
                at = RenderNote(n, rate, at, noise, out);
        }
    }
    for (float& s : out)
        s = std::clamp(s, -1.0f, 1.0f);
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
            SynthRecipe r = ReadRecipe(f, errors);
            f.Finish();
            // Stored even if some of its fields were reported; the false result is what tells the
            // caller.
            out.recipes_[key] = r;
        }
    }
    root.Finish();
    return errors.ok();
}

// A file that cannot be read is handled like one with bad content: a message, a false result and
// refused() set. Messages are appended, so those of files loaded before stay in the list.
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
    out.refused_ = !e.ok();
    return e.ok();
}

// The pointer leads into the map and is null for an unknown key, which SynthMixer answers with its
// blip.
const SynthRecipe* SynthRecipes::Find(const std::string& key) const {
    auto it = recipes_.find(key);
    return it == recipes_.end() ? nullptr : &it->second;
}

}  // namespace rg
