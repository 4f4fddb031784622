#pragma once
#include <string>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

namespace rg {

// The world's clips by key. Clips stay at one address for the library's life, so sources and sound
// tables can point at them.
class AudioLibrary {
public:
    const AudioClip& Add(std::string key, float length);
    const AudioClip* Find(const std::string& key) const;
    size_t size() const { return clips_.size(); }

private:
    std::unordered_map<std::string, AudioClip> clips_;
};

}  // namespace rg
