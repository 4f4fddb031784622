/*
 * Hands out reusable audio sources. The active flag of a source's object is the only record of
 * whether it is taken, so taking one activates the object and giving it back deactivates it. Refs
 * whose source is gone are skipped, and swept out just before a new source is made.
 */
#include "platform/audio/AudioSourcePool.h"

#include "platform/audio/AudioSource.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

AudioSource* AudioSourcePool::Get() {
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* s = ref.get();
        if (s && !s->gameObject().activeSelf()) {
            s->gameObject().SetActive(true);
            return s;
        }
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    GameObject* o = world().CreateObject("AudioSource", &transform());
    auto* s = o->AddComponent<AudioSource>();
    sources_.push_back(s);
    return s;
}

AudioSource* AudioSourcePool::Play(const AudioClip& clip, float volume, bool useUnscaledTime) {
    AudioSource* s = Get();
    // A reused source still has its last user's settings, so they are set again before Play, which
    // reads them as it starts the voice.
    s->SetClip(&clip);
    s->loop = false;
    s->SetPitch(1);
    s->SetVolume(volume);
    s->useUnscaledTime = useUnscaledTime;
    s->deactivateWhenFinished = true;
    s->Play();
    return s;
}

void AudioSourcePool::Release(AudioSource* source) {
    if (!source) return;
    source->Stop();
    source->gameObject().SetActive(false);
}

int AudioSourcePool::size() const {
    int n = 0;
    for (const Ref<AudioSource>& r : sources_)
        n += r ? 1 : 0;
    return n;
}

int AudioSourcePool::inUse() const {
    int n = 0;
    for (const Ref<AudioSource>& r : sources_)
        n += (r && r->gameObject().activeSelf()) ? 1 : 0;
    return n;
}

}  // namespace rg
