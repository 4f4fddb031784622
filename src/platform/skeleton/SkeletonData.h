#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"

namespace rg {

// A named event on an animation's timeline ("Attack", "Fire", "SoundFoot1"), with its optional payload.
struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One animation of a skeleton: its length in seconds and its events, sorted by time (ties keep the
// authored order).
struct SkeletonClip {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEvent> events;

    const SkeletonEvent* FindEvent(std::string_view eventName) const;
};

// A mix time between two animations, overriding the skeleton's default.
struct SkeletonMix {
    std::string from;
    std::string to;
    float duration = 0;
};

// A named attachment point of the figure (e.g. "muzzle", "foot") in the skeleton's local space, so that
// game code and drawing can place effects where the figure has them.
struct SkeletonPoint {
    std::string name;
    Vec2 offset;
};

// The authored description of one skeleton: what the animation state needs (animations, durations,
// events, mix times) and what drawing may use (skins, attachment points). Never modified once loaded.
class SkeletonData {
public:
    std::string name;
    float defaultMix = 0;
    std::vector<SkeletonClip> animations;
    std::vector<SkeletonMix> mixes;
    std::vector<std::string> skins;
    std::vector<SkeletonPoint> points;

    const SkeletonClip* FindAnimation(std::string_view animationName) const;
    const SkeletonPoint* FindPoint(std::string_view pointName) const;
    bool HasSkin(std::string_view skinName) const;
    // Puts every animation's events in time order (stable), as the state expects.
    void SortEvents();
};

}  // namespace rg
