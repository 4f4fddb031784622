/*
 * Renders sound recipes to samples and judges them by what can be heard. Listen reduces a sound to
 * loudness and pitch per 20 ms frame, and Difference turns two such prints into one number, which
 * the first test uses to compare every pair of shipped sounds. The other tests build or parse
 * small recipes whose timing can be worked out by hand, and check their length, their silences and
 * the messages for bad notes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/SingleSoundFx.h"
#include "platform/assets/DataErrors.h"
#include "platform/audio/SynthRecipe.h"

namespace {

using namespace rg;

constexpr int kRate = 22050;
constexpr int kFrame = kRate / 50;  // 20 ms

// What an ear tells sounds apart by: per 20 ms, how loud it is and how high (zero crossings).
struct Print {
    std::string name;
    std::vector<float> loudness;
    std::vector<float> pitch;
};

Print Listen(const std::string& name, const SynthRecipe& recipe) {
    const std::vector<float> s = recipe.Render(kRate, 7);
    Print p{name, {}, {}};
    for (size_t at = 0; at < s.size(); at += kFrame) {
        // The last frame may be short. Both sums are divided by its real length, so a sound's tail
        // does not seem quieter or lower than it is.
        const size_t end = std::min(s.size(), at + kFrame);
        double energy = 0;
        int crossings = 0;
        for (size_t i = at; i < end; ++i) {
            energy += s[i] * s[i];
            if (i > at && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
        }
        p.loudness.push_back(static_cast<float>(std::sqrt(energy / static_cast<double>(end - at))));
        // Crossings per sample stand for pitch: a 441 Hz tone crosses zero about 882 times a
        // second, which at 22050 samples gives 0.04.
        p.pitch.push_back(static_cast<float>(crossings) / static_cast<float>(end - at));
    }
    return p;
}

// 0 for the same sound; about 1 for sounds that share nothing. Frames past a sound's end are silence.
float Difference(const Print& a, const Print& b) {
    const size_t n = std::max(a.loudness.size(), b.loudness.size());
    // One peak is shared by both sounds, so a difference in volume still counts. The tiny start
    // value avoids a division by zero when both are silent.
    float peak = 1e-6f;
    for (float v : a.loudness)
        peak = std::max(peak, v);
    for (float v : b.loudness)
        peak = std::max(peak, v);
    double loud = 0, high = 0;
    for (size_t i = 0; i < n; ++i) {
        const float la = i < a.loudness.size() ? a.loudness[i] : 0,
                    lb = i < b.loudness.size() ? b.loudness[i] : 0;
        const float pa = i < a.pitch.size() ? a.pitch[i] : 0, pb = i < b.pitch.size() ? b.pitch[i] : 0;
        // For a frame with loudness 0.4 and 0.2, peak 0.4 and pitch 0.04 and 0.02, loudness adds
        // 0.5 and pitch adds 0.5 times 1, together 1. Near silence the pitch part fades out.
        loud += std::abs(la - lb) / peak;
        // Pitch counts where either is heard.
        high += std::abs(pa - pb) / std::max({pa, pb, 0.01f}) * std::max(la, lb) / peak;
    }
    return static_cast<float>((loud + high) / static_cast<double>(n));
}

}  // namespace

// Every sound of the game, the 47 effects and the music, rendered from its recipe: no two sound alike.
TEST(SoundRecipes, EveryShippedSoundIsDistinctFromEveryOther) {
    std::vector<std::string> errors;
    SynthRecipes recipes;
    ASSERT_TRUE(SynthRecipes::Load(std::string(RG_SOURCE_DIR) + "/data", errors, recipes));
    std::vector<Print> prints;
    for (int i = 0; i < kSingleSoundFxCount; ++i) {
        const char* name = SingleSoundFxName(static_cast<SingleSoundFx>(i));
        const SynthRecipe* r = recipes.Find(name);
        // Stops the test at a sound without a recipe, since the next line dereferences the
        // pointer.
        ASSERT_TRUE(r) << name;
        prints.push_back(Listen(name, *r));
    }
    ASSERT_TRUE(recipes.Find("BgMusic"));
    prints.push_back(Listen("BgMusic", *recipes.Find("BgMusic")));

    float closest = 1e9f;
    std::string pair;
    for (size_t i = 0; i < prints.size(); ++i)
        for (size_t j = i + 1; j < prints.size(); ++j) {
            const float d = Difference(prints[i], prints[j]);
            EXPECT_GT(d, 0.15f) << prints[i].name << " and " << prints[j].name << " sound alike";
            if (d < closest) {
                closest = d;
                pair = prints[i].name + " / " + prints[j].name;
            }
        }
    // Keeps the nearest pair in the test results, so the margin above 0.15 can be seen even when
    // all is well.
    RecordProperty("closest", pair + " " + std::to_string(closest));

    // The measure hears what it should: a sound is its own twin, and two footsteps a few Hz apart are alike.
    EXPECT_FLOAT_EQ(Difference(prints[0], prints[0]), 0);
    SynthNote step;
    step.wave = SynthNote::Wave::Noise;
    step.fromHz = 320;
    step.toHz = 160;
    step.length = 0.05f;
    step.volume = 0.15f;
    SynthNote other = step;
    other.fromHz = 280;
    other.toHz = 140;
    // Uses the same 0.15 from the other side: if near twins scored above it, passing the pair
    // check would prove little.
    EXPECT_LT(Difference(Listen("a", SynthRecipe::Note(step)), Listen("b", SynthRecipe::Note(other))), 0.15f);
}

// A sequence plays its notes one after another, voices play together, and a repeat plays it all again.
TEST(SoundRecipes, NotesFollowVoicesJoinAndRepeatsRepeat) {
    SynthNote a;
    a.wave = SynthNote::Wave::Square;
    a.fromHz = 400;
    a.length = 0.1f;
    a.rest = 0.05f;
    SynthNote b = a;
    b.fromHz = 800;
    b.rest = 0;
    SynthRecipe r;
    // The first voice takes 0.1, a rest of 0.05 and 0.1, so it ends at 0.25. The second starts at
    // 0.3 and lasts 0.15 with its rest, so one pass is 0.45 seconds and two give 0.9, or 7200
    // samples at 8000 a second.
    r.voices = {{0, {a, b}}, {0.3f, {a}}};
    r.repeat = 2;
    EXPECT_FLOAT_EQ(r.Length(), 2 * 0.45f);
    const std::vector<float> s = r.Render(8000);
    ASSERT_EQ(s.size(), 7200u);
    auto crossings = [&](int from, int to) {
        int n = 0;
        for (int i = from + 1; i < to; ++i)
            n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    // The rest covers samples 800 to 1200; this window, like the ones below, stays inside its part
    // to keep clear of the edges.
    EXPECT_EQ(crossings(880, 1160), 0) << "the rest is silent";
    // The windows are 720 and 680 samples long, and an octave doubles the crossings, so a factor
    // of one and a half leaves ample room.
    EXPECT_GT(crossings(1240, 1960), crossings(80, 760) * 3 / 2) << "the second note is an octave up";
    EXPECT_EQ(crossings(2000, 2390), 0) << "silence until the second voice";
    EXPECT_GT(crossings(2420, 3100), 20) << "the second voice starts at 0.3 s";
    EXPECT_EQ(std::vector<float>(s.begin(), s.begin() + 3600), std::vector<float>(s.begin() + 3600, s.end()))
        << "the repeat";
}

// Recipes are read in all three forms, and a bad one names its field.
TEST(SoundRecipes, TheThreeFormsAreReadAndABadNoteIsNamed) {
    const char* text = R"({"sounds": {
  "One": {"wave": "sine", "from": 440, "length": 0.1, "volume": 0.5},
  "Line": {"notes": [{"wave": "square", "from": 300, "length": 0.1, "volume": 0.3, "rest": 0.1}], "repeat": 3},
  "Chord": {"voices": [{"notes": [{"wave": "saw", "from": 200, "length": 0.2, "volume": 0.2}]},
                       {"delay": 0.1, "notes": [{"wave": "triangle", "from": 300, "length": 0.2, "volume": 0.2}]}]}
}})";
    DataErrors ok("synth.json");
    SynthRecipes recipes;
    ASSERT_TRUE(SynthRecipes::Parse(text, ok, recipes)) << ok.Report();
    EXPECT_FLOAT_EQ(recipes.Find("One")->Length(), 0.1f);
    // The rest counts after the last note too: 0.1 plus 0.1, three times. The chord lasts as long
    // as its latest voice, 0.1 of delay plus 0.2.
    EXPECT_FLOAT_EQ(recipes.Find("Line")->Length(), 0.6f);
    EXPECT_FLOAT_EQ(recipes.Find("Chord")->Length(), 0.3f);

    const char* bad = R"({"sounds": {
  "Chord": {"voices": [{"notes": [{"wave": "saw", "from": 200, "length": 0.2, "volume": 0.2}]},
                       {"notes": [{"wave": "kazoo", "from": 5, "length": 0.2, "volume": 0.2}]}]}
}})";
    DataErrors errors("synth.json");
    SynthRecipes refused;
    EXPECT_FALSE(SynthRecipes::Parse(bad, errors, refused));
    const std::string report = errors.Report();
    EXPECT_NE(report.find("synth.json:3: sounds.Chord.voices[1].notes[0].wave: \"kazoo\" is not one of"),
              std::string::npos)
        << report;
    // The frequency of the same note is reported as well, so reading goes on after the unknown
    // wave.
    EXPECT_NE(report.find("sounds.Chord.voices[1].notes[0].from"), std::string::npos) << report;
}
