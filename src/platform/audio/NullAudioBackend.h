#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rg {

class Clock;

// Makes no sound and remembers: the latest plays with the game time they happened at, every stop, the
// voices still sounding and the listener volume. The headless default, so it runs whole sessions: the
// play history is bounded and a play allocates nothing once each clip key has been seen.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr size_t kPlayHistory = 4096;  // past this the oldest half is dropped

    struct PlayRecord {
        std::string_view clipKey;  // the backend's own copy of the key
        double gameTime = 0;
        float volume = 1;
        bool loop = false;
        Voice voice = 0;
    };
    struct LiveVoice {
        Voice voice = 0;
        std::string_view clipKey;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    explicit NullAudioBackend(const Clock* clock = nullptr) : clock_(clock) {}

    Voice Play(const std::string& clipKey, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVoiceVolume(Voice voice, float volume) override;
    void SetVoicePitch(Voice voice, float pitch) override;
    void SetListenerVolume(float volume) override { listenerVolume_ = volume; }

    const std::vector<PlayRecord>& plays() const { return plays_; }
    const std::vector<LiveVoice>& live() const { return live_; }
    const LiveVoice* Find(Voice voice) const;
    int stopCount() const { return stops_; }
    float listenerVolume() const { return listenerVolume_; }
    int PlayCount(const std::string& clipKey) const;
    void Clear();

private:
    const Clock* clock_;
    std::unordered_set<std::string> keys_;  // nodes never move, so the records' views stay valid
    std::vector<PlayRecord> plays_;
    std::vector<LiveVoice> live_;
    Voice nextVoice_ = 1;
    int stops_ = 0;
    float listenerVolume_ = 1;
};

}  // namespace rg
