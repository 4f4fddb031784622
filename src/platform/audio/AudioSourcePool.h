#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class AudioSource;

// Sources for one-off sounds, kept as children of the pool's object. A source is in use while its object
// is active; it comes back by deactivating, which a played sound does by itself when its clip ends.
class AudioSourcePool : public Component {
public:
    // A free source, active and silent: the first inactive one, or a new one.
    AudioSource* Get();
    // Plays `clip` on a free source, which returns to the pool after the clip's length.
    AudioSource* Play(const AudioClip& clip, float volume = 1, bool useUnscaledTime = false);
    // Stops a source and takes it back at once.
    void Release(AudioSource* source);

    int size() const;
    int inUse() const;

private:
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace rg
