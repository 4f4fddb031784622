#pragma once
#include <string>

#include "platform/skeleton/TrackEntry.h"

namespace rg {

class SkeletonAnimation;

// Track 0 of a character's skeleton, as the allies and the crew play it: set, queued with no delay, read.
// A missing skeleton or an empty name plays nothing.
struct AnimTrack {
    static TrackEntryRef Set(SkeletonAnimation* skeleton, const std::string& name, bool loop);
    static TrackEntryRef Add(SkeletonAnimation* skeleton, const std::string& name, bool loop);
    // The name of the animation on track 0, empty when none.
    static std::string Current(const SkeletonAnimation* skeleton);
    // The walk animations' step events: "SoundFoot1" sounds the right foot, "SoundFoot2" the left. True
    // when `event` was one of them.
    static bool PlayFootstep(const std::string& event);
};

}  // namespace rg
