#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rg {

class DataErrors;
class JsonFields;

// One note of a synthesized sound: a waveform swept from one pitch to another over its length, with a
// quick attack and a decay, at a volume, then an optional rest. A vibrato wobbles the pitch (a siren).
struct SynthNote {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    float fromHz = 440;
    float toHz = 440;
    float length = 0.1f;  // seconds
    float volume = 0.5f;  // 0..1
    float rest = 0;       // seconds of silence after the note
    float decay = 1.6f;   // how fast the note dies away: 0 holds it, higher fades sooner
    float vibratoHz = 0;
    float vibratoDepth = 0;  // share of the pitch, 0..1
};

// A line of notes played one after another, starting `delay` seconds into the sound.
struct SynthVoice {
    float delay = 0;
    std::vector<SynthNote> notes;
    float Length() const;
};

// How a sound effect or a tune is made: voices played together, the whole repeated `repeat` times. The
// front end's audio device plays clips made from these.
struct SynthRecipe {
    using Wave = SynthNote::Wave;
    std::vector<SynthVoice> voices;
    int repeat = 1;

    // A sound of one note.
    static SynthRecipe Note(const SynthNote& note);
    float Length() const;
    // The samples at `rate` per second, mono, within [-1, 1]. Noise draws from a generator seeded by
    // `seed`, so a recipe always sounds the same.
    std::vector<float> Render(int rate, uint32_t seed = 1) const;
};

// The recipes of a data folder's synth.json by clip key.
class SynthRecipes {
public:
    static constexpr const char* kFile = "synth.json";

    // Reads the file's text; each problem goes to `errors` as "file:line: field: what".
    static bool Parse(std::string_view text, DataErrors& errors, SynthRecipes& out);
    // Reads `dir`/synth.json; appends "file:line: field: what" messages to `errors`.
    static bool Load(const std::string& dir, std::vector<std::string>& errors, SynthRecipes& out);

    const SynthRecipe* Find(const std::string& key) const;
    // The file had errors: a clip it lacks is not worth reporting again where it is used.
    bool refused() const { return refused_; }
    const std::map<std::string, SynthRecipe>& all() const { return recipes_; }
    // The line of the "sounds" object (where a missing recipe is reported).
    int soundsLine() const { return soundsLine_; }

private:
    int soundsLine_ = 1;
    bool refused_ = false;
    std::map<std::string, SynthRecipe> recipes_;
};

}  // namespace rg
