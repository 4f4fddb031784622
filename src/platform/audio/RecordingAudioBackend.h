#pragma once
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SynthMixer.h"
#include "platform/audio/WavWriter.h"

namespace rg {

class Clock;

// The headless front ends' ear: it mixes what the game plays exactly as the window's device would and
// writes it to a WAV file, in step with the world's real-time clock (the fixed 1/60 s frames of a headless
// run), so a recording of a run is the same every time.
class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr int kRate = 44100;

    RecordingAudioBackend(SynthRecipes recipes, const Clock& clock);
    ~RecordingAudioBackend() override;
    // False when the file cannot be written.
    bool Open(const std::string& path) { return wav_.Open(path, kRate); }

    Voice Play(const std::string& clipKey, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVoiceVolume(Voice voice, float volume) override;
    void SetVoicePitch(Voice voice, float pitch) override;
    void SetListenerVolume(float volume) override;

    // Mixes and writes everything up to the clock's present; the file is complete after Finish.
    void CatchUp();
    void Finish();
    double secondsWritten() const { return static_cast<double>(written_) / kRate; }

private:
    SynthMixer mixer_;
    const Clock& clock_;
    WavWriter wav_;
    int64_t written_ = 0;
};

}  // namespace rg
