#pragma once
#include <string>

namespace rg {

// Where sounds are actually made: the front end's device, or a recorder for tests and headless runs.
// Voices are the backend's handles for sounds it is playing; 0 is no voice.
class AudioBackend {
public:
    using Voice = int;
    virtual ~AudioBackend() = default;
    virtual Voice Play(const std::string& clipKey, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVoiceVolume(Voice voice, float volume) = 0;
    virtual void SetVoicePitch(Voice /*voice*/, float /*pitch*/) {}
    // The listener's global volume, 0..1, applied on top of every voice.
    virtual void SetListenerVolume(float volume) = 0;
};

}  // namespace rg
