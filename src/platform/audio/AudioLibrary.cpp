/*
 * Keeps clips in a map; adding a known key overwrites that clip in place.
 */
#include "platform/audio/AudioLibrary.h"

namespace rg {

const AudioClip& AudioLibrary::Add(std::string key, float length) {
    AudioClip& clip = clips_[key];
    // Must follow the map lookup, which still needs the key's text.
    clip.key = std::move(key);
    clip.length = length;
    return clip;
}

const AudioClip* AudioLibrary::Find(const std::string& key) const {
    auto it = clips_.find(key);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace rg
