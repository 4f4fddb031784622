#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioLibrary.h"

namespace rg {

class NullAudioBackend;
class World;

// The audio of one world: the clip library, the backend sounds go to, and the listener's global volume.
// Reached with Of(world); a recording NullAudioBackend until the front end installs its own.
class AudioSystem {
public:
    static AudioSystem& Of(World& world);
    AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioLibrary& library() { return library_; }
    AudioBackend& backend() { return *backend_; }
    // Install before anything plays: voices of the old backend are not carried over.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The installed backend when it is the recording one, else null.
    NullAudioBackend* recorder() const { return recorder_; }

    // The listener's global volume, 0..1 (the music fades tween it).
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

private:
    void Bind(World& world);

    World* world_ = nullptr;
    AudioLibrary library_;
    std::unique_ptr<AudioBackend> backend_;
    NullAudioBackend* recorder_ = nullptr;
    float listenerVolume_ = 1;
};

}  // namespace rg
