#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/skeleton/SkeletonData.h"
#include "platform/world/Ref.h"

namespace rg {

class AnimationState;
class TrackEntry;

using EntryCallback = std::function<void(TrackEntry&)>;
using TrackEventCallback = std::function<void(TrackEntry&, const SkeletonEvent&)>;

// A handle to a track entry that is safe to keep: it reads empty once the entry has ended (replaced and
// mixed out, dropped from the queue, cleared, or its state re-initialised or destroyed), even though the
// entry's memory is pooled and reused by later entries.
class TrackEntryRef {
public:
    TrackEntryRef() = default;
    TrackEntryRef(std::nullptr_t) {}   // NOLINT: a null handle
    TrackEntryRef(TrackEntry* entry);  // NOLINT: made from the entry a callback receives

    TrackEntry* get() const;
    TrackEntry* operator->() const {
        TrackEntry* e = get();
        assert(e && "dereferenced an empty TrackEntryRef");
        return e;
    }
    TrackEntry& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const TrackEntryRef& other) const { return get() == other.get(); }
    bool operator==(const TrackEntry* other) const { return get() == other; }
    void reset() { *this = TrackEntryRef(); }

private:
    TrackEntry* entry_ = nullptr;
    uint32_t generation_ = 0;
    LifeToken stateLife_;
};

// One animation played on one track of an AnimationState: current, queued behind the current one, or
// mixing out after being replaced. Owned and pooled by its state.
//
// Life: SetAnimation / AddAnimation hand out a TrackEntryRef. Callbacks receive the entry by reference;
// it stays valid for the whole call, even when the call replaces or clears it. Once the entry has ended,
// the state never touches it again and every TrackEntryRef to it reads empty.
class TrackEntry {
public:
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const SkeletonClip& animation() const { return *clip_; }
    const std::string& name() const { return clip_->name; }
    // The placeholder that SetEmptyAnimation / AddEmptyAnimation play while the track mixes out.
    bool isEmpty() const;
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    float duration() const { return clip_->duration; }

    // Multiplies the state's frame time for this entry; never below 0.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Seconds this entry has played (it keeps growing while a finished non-looping entry holds).
    float trackTime() const { return trackTime_; }
    // Where in the animation the pose is: wrapped for a looping entry, held at the end otherwise.
    float animationTime() const;
    // Seconds of the previous entry's track time before this queued entry takes over (or, for an entry
    // added to an empty track, seconds still to wait).
    float delay() const;

    // How long it takes this entry to replace the one before it. Set from the state's mix times when the
    // entry is made; may be changed until it starts (a queued entry then takes over earlier or later).
    float mixDuration() const { return mixDuration_; }
    void SetMixDuration(float seconds) { mixDuration_ = seconds < 0 ? 0 : seconds; }
    float mixTime() const { return mixTime_; }
    // Weight of this entry over the one it mixes from (1 when not mixing), for drawing that blends.
    float mixAlpha() const;

    // While this entry mixes out, its events still fire during the first `fraction` of the mix (0: none,
    // 1: all of them). Its completion is reported either way.
    float eventThreshold() const { return eventThreshold_; }
    void SetEventThreshold(float fraction) { eventThreshold_ = fraction; }

    bool started() const { return started_; }
    // A non-looping entry reached its end, or a looping one finished at least one loop.
    bool completedOnce() const { return completedOnce_; }
    const TrackEntry* next() const { return next_; }
    const TrackEntry* mixingFrom() const { return mixingFrom_; }

    // The entry's own callbacks, run before the state-wide ones of the same kind:
    //   onStart      the entry begins to play (the update after SetAnimation, or when a queued one takes
    //   over) onInterrupt  another entry replaced it while it was playing onComplete   a non-looping entry
    //   reached its end (once); a looping one finished a loop onEnd        it will never be applied again:
    //   mixed out after being replaced, dropped, or cleared onEvent      a timeline event was passed
    EntryCallback onStart;
    EntryCallback onInterrupt;
    EntryCallback onComplete;
    EntryCallback onEnd;
    TrackEventCallback onEvent;

private:
    friend class AnimationState;
    friend class TrackEntryRef;
    TrackEntry() = default;

    float EffectiveDelay() const { return delayFromEnd_ ? delay_ - mixDuration_ : delay_; }

    const SkeletonClip* clip_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float timeScale_ = 1;
    float trackTime_ = 0;
    float trackLast_ = 0;  // track time at the end of the previous update
    float delay_ = 0;
    float mixDuration_ = 0;
    float mixTime_ = 0;
    float eventThreshold_ = 0;
    bool delayFromEnd_ = false;  // queued with delay <= 0: the mix time comes off the delay
    // Queued with delay 0: this entry takes over for the previous one's end (its `previousLoop_`-th loop
    // boundary when that one loops), so the previous one owes its completion by the end of the mix.
    bool takesOverAtEnd_ = false;
    double previousLoop_ = 0;
    // Set on an entry when a queued one took over for its end: it completes before its mix-out ends.
    bool completesByMixEnd_ = false;
    double completesByLoop_ = 0;
    bool clearAfterMix_ = false;  // the empty placeholder: the track clears once it has mixed out
    bool applied_ = false;        // has been through at least one update
    bool started_ = false;
    bool completedOnce_ = false;
    bool ended_ = false;
    bool inUse_ = false;
    TrackEntry* next_ = nullptr;
    TrackEntry* mixingFrom_ = nullptr;
    // Where the last timeline pass left off, so that the next one need not divide again nor look
    // through the events it has passed: at track time `timelineAt_`, in loop `timelineLoop_`, with
    // `timelineAhead_` the first event still to come; nothing happens before `timelineQuiet_`. Trusted
    // only while `timelineAt_` is `trackLast_`.
    bool timelineKnown_ = false;
    float timelineAt_ = 0;
    float timelineQuiet_ = 0;
    uint32_t timelineAhead_ = 0;
    double timelineLoop_ = 0;
    uint32_t generation_ = 1;
    LifeToken stateLife_;
};

inline TrackEntryRef::TrackEntryRef(TrackEntry* entry) {
    if (entry && !entry->ended_ && entry->stateLife_ && entry->stateLife_->alive) {
        entry_ = entry;
        generation_ = entry->generation_;
        stateLife_ = entry->stateLife_;
    }
}

inline TrackEntry* TrackEntryRef::get() const {
    return (stateLife_ && stateLife_->alive && entry_->generation_ == generation_) ? entry_ : nullptr;
}

}  // namespace rg
