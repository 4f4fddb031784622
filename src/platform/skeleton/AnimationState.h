#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

namespace rg {

enum class TrackEventKind { Start, Interrupt, Complete, End, Event };

// The animation state of one skeleton instance: numbered tracks, each with a current entry, the entries
// queued behind it and the entries mixing out. Usable on its own: Update(dt) advances the tracks and runs
// the callbacks.
//
// Timing, per track (frame time x state time scale x entry time scale):
// - SetAnimation replaces the current entry at once and drops the queued ones (they end). The replaced
//   entry is interrupted and ends once the new one has mixed in (its mix duration; with 0, on the next
//   update). An entry replaced before it ever played just ends. The new entry starts playing, and gets
//   its start callback, on the next update.
// - AddAnimation queues behind the last entry. With delay <= 0 it takes over when the previous entry
//   reaches its end (non-looping; at once if it already has) or its next loop boundary (looping), minus
//   the mix duration, plus the delay; with delay > 0, at that much of the previous entry's track time.
//   The switch happens on the update after that time is reached and carries the leftover time.
// - Events fire as the entry's time passes them (an event at 0 on the first update). Passing a loop
//   boundary fires the rest of that loop's events, then the completion, then the next loop's events up to
//   the new time; an update spanning several loops completes once and skips the whole loops between.
//   A non-looping entry completes once when it reaches its end, then holds its last pose as current.
// - An entry mixing out keeps advancing and still completes (at its end, or at a loop boundary), but its
//   events are not fired unless it is within its event threshold of the mix. One that a queued entry
//   (delay 0) took over for its end completes by the end of the mix at the latest, whatever its own time
//   scale.
// - ClearTrack ends the current, queued and mixing-out entries at once, without completing them.
//   SetEmptyAnimation(track, mix) mixes the current entry out over `mix` and then clears the track.
//
// Callbacks run after the tracks have been advanced (or at the end of the call that caused them), in the
// order their causes happened, the entry's own before the state-wide ones. They may call anything on the
// state, including SetAnimation, AddAnimation and ClearTrack on the track being reported.
class AnimationState {
public:
    using ListenerId = uint64_t;
    static constexpr int kMaxTracks = 32;

    AnimationState();
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Starts over on `data` (a re-initialised skeleton): every entry and state-wide listener is dropped
    // without callbacks, the time scale goes back to 1 and the mix times are the data's.
    void Reset(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* data() const { return data_.get(); }

    void Update(float dt);

    // Unknown animation names (or a state without data) log an error and return an empty handle.
    TrackEntryRef SetAnimation(int track, std::string_view animation, bool loop);
    TrackEntryRef AddAnimation(int track, std::string_view animation, bool loop, float delay = 0);
    TrackEntryRef SetEmptyAnimation(int track, float mixDuration);
    TrackEntryRef AddEmptyAnimation(int track, float mixDuration, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntryRef GetCurrent(int track) const;
    // The current entry without a handle, for reading within a frame (drawing); null when none.
    const TrackEntry* current(int track) const;
    // One past the highest track index ever used; tracks below may be empty.
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Mix times: a pair's own, else the default. They only shift when entries take over and end.
    float defaultMix() const { return defaultMix_; }
    void SetDefaultMix(float seconds) { defaultMix_ = seconds < 0 ? 0 : seconds; }
    bool SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(const SkeletonClip* from, const SkeletonClip* to) const;

    // State-wide callbacks, for every entry of every track, in registration order. A listener added
    // while callbacks run hears the next report on; one removed hears nothing more.
    ListenerId OnStart(EntryCallback callback) {
        return AddListener(TrackEventKind::Start, std::move(callback));
    }
    ListenerId OnInterrupt(EntryCallback callback) {
        return AddListener(TrackEventKind::Interrupt, std::move(callback));
    }
    ListenerId OnComplete(EntryCallback callback) {
        return AddListener(TrackEventKind::Complete, std::move(callback));
    }
    ListenerId OnEnd(EntryCallback callback) { return AddListener(TrackEventKind::End, std::move(callback)); }
    ListenerId OnEvent(TrackEventCallback callback);
    void RemoveListener(ListenerId id);
    void ClearListeners();
    size_t listenerCount() const;

    // Asks the memory for what the next Update reads, in the order it can be found: the state itself,
    // then its track list, then its current entries (each after the one before has arrived).
    void PrefetchState() const {
        __builtin_prefetch(&tracks_);
        __builtin_prefetch(&retired_);
        __builtin_prefetch(&timeScale_);
    }
    void PrefetchTracks() const { __builtin_prefetch(tracks_.data()); }
    void PrefetchEntries() const {
        for (const TrackEntry* e : tracks_)
            if (e) __builtin_prefetch(&e->clip_);
    }

    // Entries made so far, in use or pooled (steady play reuses them).
    size_t pooledEntries() const { return pool_.size(); }

private:
    struct Pending {
        TrackEventKind kind;
        TrackEntry* entry;
        const SkeletonEvent* event;
        uint64_t epoch;  // reports from before a Reset are dropped
    };
    struct Listener {
        ListenerId id;
        TrackEventKind kind;
        EntryCallback onEntry;
        TrackEventCallback onEvent;
        bool removed = false;
    };
    struct Mix {
        const SkeletonClip* from;
        const SkeletonClip* to;
        float duration;
    };

    ListenerId AddListener(TrackEventKind kind, EntryCallback callback);
    const SkeletonClip* Resolve(std::string_view animation) const;
    bool CheckTrack(int track) const;
    TrackEntry* LastOf(int track) const;
    TrackEntry& NewEntry(int track, const SkeletonClip& clip, bool loop, const TrackEntry* previous);
    TrackEntry& Set(int track, const SkeletonClip& clip, bool loop);
    TrackEntry& Add(int track, const SkeletonClip& clip, bool loop, float delay);
    void Replace(int track, TrackEntry& entry);
    void ClearTrackNow(int track);
    void UpdateTrack(size_t track, float dt);
    void UpdateMixingOut(TrackEntry& to, float dt);
    static bool ReachedHandOverEnd(const TrackEntry& entry);
    void QueueTimeline(TrackEntry& entry, bool events);
    // Whether the entry's timeline picks up where the previous update left it and its track time is still
    // short of the next event or end: the update then queues nothing.
    static bool MovesQuietly(const TrackEntry& e);
    // Fires (when `events`) the entry's events with after < time <= upTo, in time order, looking from
    // `first`, which must be the first event later than `after`; returns the first one later than `upTo`.
    size_t FireEvents(TrackEntry& entry, size_t first, double after, double upTo, bool events);
    // The track time before which the entry passes no event and no end, from the loop it is in, its
    // place in that loop and the first event still to come there.
    static float QuietUntil(const TrackEntry& entry, double loop, double place, size_t ahead);
    void End(TrackEntry& entry);
    void EndQueue(TrackEntry* first);   // `first` and everything queued behind it
    void EndMixing(TrackEntry* first);  // `first` and everything it mixes from
    void Queue(TrackEventKind kind, TrackEntry& entry, const SkeletonEvent* event = nullptr);
    void Drain();
    void Dispatch(const Pending& p);
    void Recycle(TrackEntry& entry);
    void RebuildMixes();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntry*> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> pool_;
    std::vector<TrackEntry*> free_;
    std::vector<Pending> queue_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<Mix> mixes_;
    std::vector<std::shared_ptr<const SkeletonData>> retired_;  // data replaced while callbacks ran
    LifeToken life_;
    ListenerId nextListenerId_ = 1;
    uint64_t epoch_ = 0;
    float timeScale_ = 1;
    float defaultMix_ = 0;
    bool draining_ = false;
    bool listenersDirty_ = false;
};

}  // namespace rg
