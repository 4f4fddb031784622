/*
 * Looks up clips, events, points and skins by exact name, scanning from the front so that the
 * first match wins, and sorts the events of each clip by time.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>

namespace rg {

const SkeletonEvent* SkeletonClip::FindEvent(std::string_view eventName) const {
    for (const SkeletonEvent& e : events)
        if (e.name == eventName) return &e;
    return nullptr;
}

// The result points into `animations`, so it holds only while that vector is neither changed nor
// destroyed.
const SkeletonClip* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const SkeletonClip& clip : animations)
        if (clip.name == animationName) return &clip;
    return nullptr;
}

const SkeletonPoint* SkeletonData::FindPoint(std::string_view pointName) const {
    for (const SkeletonPoint& p : points)
        if (p.name == pointName) return &p;
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view skinName) const {
    return std::find(skins.begin(), skins.end(), skinName) != skins.end();
}

void SkeletonData::SortEvents() {
    for (SkeletonClip& clip : animations)
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
}

}  // namespace rg
