/*
 * Records a short session to a WAV file and reads the file back to check that the sound lies at
 * the right time. A recipe is parsed from text, a recording backend renders it as the world is
 * stepped, and Finish ends the recording before the file is opened again. ReadWav checks the
 * header against the bytes, and Loudness measures chosen stretches of the samples.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/assets/DataErrors.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/world/World.h"

namespace {

using namespace rg;

struct Wav {
    int rate = 0;
    std::vector<int16_t> samples;
};

// Expects the plain layout of a 44 byte header followed by 16 bit samples. Anything shorter or
// with other tags returns a rate of 0, which fails the caller's rate assertion.
Wav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 8, 8) != "WAVEfmt ")
        return w;
    auto u32 = [&](size_t at) {
        // Each byte passes through uint8_t first, because a plain char may be signed and a byte
        // such as 0xF0 would then fill the upper bits with ones.
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    w.rate = static_cast<int>(u32(24));
    const uint32_t data = u32(40);
    // The RIFF size leaves out its own 8 leading bytes, so it is the 44 byte header minus 8, plus
    // the data.
    EXPECT_EQ(u32(4), 36 + data) << "the RIFF size";
    EXPECT_EQ(bytes.size(), 44 + data);
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        w.samples.push_back(
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    return w;
}

// Root mean square of the samples from one time to another, scaled so that full volume is 1. The
// end is cut to the file's length, and an empty range gives 0.
float Loudness(const Wav& w, double from, double to) {
    const size_t a = static_cast<size_t>(from * w.rate),
                 b = std::min(w.samples.size(), static_cast<size_t>(to * w.rate));
    double e = 0;
    for (size_t i = a; i < b; ++i)
        e += static_cast<double>(w.samples[i]) * w.samples[i];
    return b > a ? static_cast<float>(std::sqrt(e / static_cast<double>(b - a)) / 32767) : 0;
}

}  // namespace

// A headless recording hears what the mixer plays when the world's clock says it plays: silence, a
// beep at half a second for a tenth of a second, silence again; and the file is a complete WAV.
TEST(AudioRecording, TheFileHoldsWhatWasPlayedWhenItWasPlayed) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("railguard-recording-" + std::to_string(::getpid()) + ".wav"))
                                 .string();
    {
        SynthRecipes recipes;
        DataErrors errors("synth.json");
        ASSERT_TRUE(SynthRecipes::Parse(
            R"({"sounds": {"Beep": {"wave": "square", "from": 880, "length": 0.1, "volume": 0.5, "decay": 0}}})",
            errors, recipes));
        World world;
        auto recorder = std::make_unique<RecordingAudioBackend>(recipes, world.time());
        ASSERT_TRUE(recorder->Open(path));
        // The plain pointer is taken before ownership moves to the audio system, as the test still
        // has to call Finish.
        RecordingAudioBackend* ear = recorder.get();
        AudioSystem::Of(world).SetBackend(std::move(recorder));
        for (int i = 0; i < 30; ++i)
            world.Step(1.0f / 60);
        AudioSystem::Of(world).backend().Play("Beep", 1, false);
        for (int i = 0; i < 30; ++i)
            world.Step(1.0f / 60);
        ear->Finish();
        EXPECT_NEAR(ear->secondsWritten(), 1.0, 0.02);
    }
    const Wav w = ReadWav(path);
    // Removed before the assertions, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(w.rate, RecordingAudioBackend::kRate);
    EXPECT_NEAR(static_cast<double>(w.samples.size()) / w.rate, 1.0, 0.02);
    // The beep lasts from 0.5 to 0.6 seconds. The windows keep a little clear of both edges, so a
    // start or end that is slightly off does not matter, while the silence must be exactly 0.
    EXPECT_EQ(Loudness(w, 0, 0.49), 0) << "silence before the beep";
    EXPECT_GT(Loudness(w, 0.51, 0.59), 0.3f);
    EXPECT_EQ(Loudness(w, 0.62, 0.98), 0) << "and after it";
}
