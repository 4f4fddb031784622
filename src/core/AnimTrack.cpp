/*
 * Wraps track 0 of a skeleton's animation state: Set replaces what plays there, Add queues behind
 * it, and both return an empty entry when they play nothing, so callers must check it before use.
 */
#include "core/AnimTrack.h"

#include "audio/SoundManager.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace rg {

TrackEntryRef AnimTrack::Set(SkeletonAnimation* skeleton, const std::string& name, bool loop) {
    if (!skeleton || name.empty()) return {};
    return skeleton->state().SetAnimation(0, name, loop);
}

TrackEntryRef AnimTrack::Add(SkeletonAnimation* skeleton, const std::string& name, bool loop) {
    if (!skeleton || name.empty()) return {};
    return skeleton->state().AddAnimation(0, name, loop, 0);
}

std::string AnimTrack::Current(const SkeletonAnimation* skeleton) {
    const TrackEntry* e = skeleton ? skeleton->state().current(0) : nullptr;
    return e ? e->name() : std::string();
}

// The result tells whether the event was a step, even when no sound manager is there to play it.
bool AnimTrack::PlayFootstep(const std::string& event) {
    const bool right = event == "SoundFoot1";
    if (!right && event != "SoundFoot2") return false;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySingleSoundFx(right ? SingleSoundFx::FootRight : SingleSoundFx::FootLeft, false);
    return true;
}

}  // namespace rg
