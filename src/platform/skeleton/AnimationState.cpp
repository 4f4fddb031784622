#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"

namespace rg {

namespace {

// What an emptied track plays while it mixes out: no length, no events.
const SkeletonClip kEmptyClip{"<empty>", 0, {}};

constexpr float kNever = std::numeric_limits<float>::infinity();

// The first track time at which `reached` holds, looked for a few steps around `guess`, for a test that
// stays true once it holds as time goes on. When it cannot be pinned down it returns a time before it,
// which only means that the timeline looks again sooner.
template <class Test>
float FirstTimeWhen(float guess, Test reached) {
    constexpr int kSteps = 16;
    float t = guess;
    int steps = 0;
    while (!reached(t)) {
        if (++steps > kSteps) return t;
        t = std::nextafter(t, kNever);
    }
    while (t > 0 && reached(std::nextafter(t, 0.0f))) {
        if (++steps > kSteps) return 0;
        t = std::nextafter(t, 0.0f);
    }
    return t;
}

void NoEntryCallback(TrackEntry&) {}
void NoEventCallback(TrackEntry&, const SkeletonEvent&) {}

// Runs an entry's own callback from a local copy, so that the callback may reassign or clear it, or have
// its entry recycled, while it runs. A marker holds the slot meanwhile: when it is still there afterwards
// the callback left its slot alone and gets it back. Swapping std::function never allocates.
template <class Fn, class Marker, class... Args>
void CallSlot(Fn& slot, Marker marker, const uint64_t& epoch, Args&... args) {
    if (!slot) return;
    Fn local;
    local.swap(slot);
    slot = marker;
    const uint64_t before = epoch;
    local(args...);
    if (before != epoch) return;  // a Reset recycled the entry; the slot is no longer ours
    const Marker* held = slot.template target<Marker>();
    if (held && *held == marker) slot.swap(local);
}

}  // namespace

bool TrackEntry::isEmpty() const {
    return clip_ == &kEmptyClip;
}

float TrackEntry::animationTime() const {
    const float d = clip_->duration;
    if (loop_) return d > 0 ? std::fmod(trackTime_, d) : 0;
    return std::min(trackTime_, d);
}

float TrackEntry::delay() const {
    return std::max(0.0f, EffectiveDelay());
}

float TrackEntry::mixAlpha() const {
    if (!mixingFrom_ || mixDuration_ <= 0) return 1;
    return std::min(1.0f, mixTime_ / mixDuration_);
}

AnimationState::AnimationState() : life_(LifeToken::Make()) {
    queue_.reserve(16);  // a frame's reports; grows only past the busiest frame so far
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : AnimationState() {
    Reset(std::move(data));
}

AnimationState::~AnimationState() {
    life_->alive = false;
}

void AnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
    ++epoch_;
    for (auto& entry : pool_) {
        if (!entry->inUse_) continue;
        entry->ended_ = true;
        ++entry->generation_;
        Recycle(*entry);
    }
    tracks_.clear();
    if (draining_) {
        // A callback of this state is running: keep what it may still be looking at until it returns.
        retired_.push_back(std::move(data_));
        for (auto& l : listeners_)
            l->removed = true;
        listenersDirty_ = !listeners_.empty();
    } else {
        queue_.clear();
        listeners_.clear();
    }
    data_ = std::move(data);
    timeScale_ = 1;
    defaultMix_ = data_ ? data_->defaultMix : 0;
    RebuildMixes();
}

void AnimationState::RebuildMixes() {
    mixes_.clear();
    if (!data_) return;
    for (const SkeletonMix& m : data_->mixes) {
        const SkeletonClip* from = data_->FindAnimation(m.from);
        const SkeletonClip* to = data_->FindAnimation(m.to);
        if (from && to) mixes_.push_back({from, to, m.duration});
    }
}

bool AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    const SkeletonClip* a = Resolve(from);
    const SkeletonClip* b = Resolve(to);
    if (!a || !b) return false;
    seconds = std::max(0.0f, seconds);
    for (Mix& m : mixes_)
        if (m.from == a && m.to == b) {
            m.duration = seconds;
            return true;
        }
    mixes_.push_back({a, b, seconds});
    return true;
}

float AnimationState::GetMix(const SkeletonClip* from, const SkeletonClip* to) const {
    for (const Mix& m : mixes_)
        if (m.from == from && m.to == to) return m.duration;
    return defaultMix_;
}

const SkeletonClip* AnimationState::Resolve(std::string_view animation) const {
    if (!data_) {
        Log::Error("Animation \"{}\" cannot be played: the animation state has no skeleton data", animation);
        return nullptr;
    }
    const SkeletonClip* clip = data_->FindAnimation(animation);
    if (!clip) Log::Error("Animation \"{}\" not found in skeleton \"{}\"", animation, data_->name);
    return clip;
}

bool AnimationState::CheckTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error("Animation track {} is out of range (0 to {})", track, kMaxTracks - 1);
    return false;
}

TrackEntry* AnimationState::LastOf(int track) const {
    if (track >= static_cast<int>(tracks_.size())) return nullptr;
    TrackEntry* last = tracks_[static_cast<size_t>(track)];
    while (last && last->next_)
        last = last->next_;
    return last;
}

TrackEntry& AnimationState::NewEntry(int track, const SkeletonClip& clip, bool loop,
                                     const TrackEntry* previous) {
    TrackEntry* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
    } else {
        pool_.push_back(std::unique_ptr<TrackEntry>(new TrackEntry()));
        e = pool_.back().get();
        e->stateLife_ = life_;
    }
    e->clip_ = &clip;
    e->track_ = track;
    e->loop_ = loop;
    e->timeScale_ = 1;
    e->trackTime_ = 0;
    e->trackLast_ = 0;
    e->delay_ = 0;
    e->mixDuration_ = previous ? GetMix(previous->clip_, &clip) : 0;
    e->mixTime_ = 0;
    e->eventThreshold_ = 0;
    e->delayFromEnd_ = false;
    e->takesOverAtEnd_ = false;
    e->previousLoop_ = 0;
    e->completesByMixEnd_ = false;
    e->completesByLoop_ = 0;
    e->clearAfterMix_ = false;
    e->applied_ = false;
    e->started_ = false;
    e->completedOnce_ = false;
    e->ended_ = false;
    e->inUse_ = true;
    e->next_ = nullptr;
    e->mixingFrom_ = nullptr;
    e->timelineKnown_ = false;
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1, nullptr);
    return *e;
}

void AnimationState::Recycle(TrackEntry& e) {
    e.inUse_ = false;
    e.next_ = nullptr;
    e.mixingFrom_ = nullptr;
    e.onStart = nullptr;
    e.onInterrupt = nullptr;
    e.onComplete = nullptr;
    e.onEnd = nullptr;
    e.onEvent = nullptr;
    free_.push_back(&e);
}

void AnimationState::End(TrackEntry& e) {
    if (e.ended_) return;
    e.ended_ = true;
    ++e.generation_;  // handles read empty from here on
    Queue(TrackEventKind::End, e);
}

void AnimationState::EndQueue(TrackEntry* first) {
    while (first) {
        TrackEntry* next = first->next_;
        first->next_ = nullptr;
        End(*first);
        first = next;
    }
}

void AnimationState::EndMixing(TrackEntry* first) {
    while (first) {
        TrackEntry* from = first->mixingFrom_;
        first->mixingFrom_ = nullptr;
        End(*first);
        first = from;
    }
}

void AnimationState::Replace(int track, TrackEntry& entry) {
    TrackEntry* current = tracks_[static_cast<size_t>(track)];
    if (current) {
        if (current->applied_) {
            Queue(TrackEventKind::Interrupt, *current);
            entry.mixingFrom_ = current;
        } else {
            // Never shown: nothing to mix out, it just goes.
            entry.mixingFrom_ = current->mixingFrom_;
            current->mixingFrom_ = nullptr;
            End(*current);
        }
        entry.mixTime_ = 0;
    }
    tracks_[static_cast<size_t>(track)] = &entry;
}

TrackEntry& AnimationState::Set(int track, const SkeletonClip& clip, bool loop) {
    TrackEntry* current =
        track < static_cast<int>(tracks_.size()) ? tracks_[static_cast<size_t>(track)] : nullptr;
    if (current) {
        EndQueue(current->next_);
        current->next_ = nullptr;
    }
    TrackEntry& entry = NewEntry(track, clip, loop, current);
    Replace(track, entry);
    return entry;
}

TrackEntry& AnimationState::Add(int track, const SkeletonClip& clip, bool loop, float delay) {
    TrackEntry* last = LastOf(track);
    TrackEntry& entry = NewEntry(track, clip, loop, last);
    if (!last) {
        tracks_[static_cast<size_t>(track)] = &entry;
        entry.delay_ = std::max(0.0f, delay);
        return entry;
    }
    last->next_ = &entry;
    if (delay > 0) {
        entry.delay_ = delay;
        return entry;
    }
    const double d = last->clip_->duration;
    const double t = last->trackTime_;
    double end;
    if (d <= 0) {
        end = t;
    } else if (last->loop_) {
        entry.previousLoop_ = 1 + std::floor(t / d);
        end = d * entry.previousLoop_;  // the next loop boundary
    } else {
        end = std::max(d, t);  // its end, or now when it has already held there
    }
    entry.delay_ = static_cast<float>(end + delay);
    entry.delayFromEnd_ = true;
    entry.takesOverAtEnd_ = delay == 0 && d > 0;
    return entry;
}

TrackEntryRef AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    const SkeletonClip* clip = Resolve(animation);
    if (!clip || !CheckTrack(track)) return {};
    TrackEntryRef ref(&Set(track, *clip, loop));
    Drain();
    return ref;
}

TrackEntryRef AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    const SkeletonClip* clip = Resolve(animation);
    if (!clip || !CheckTrack(track)) return {};
    TrackEntryRef ref(&Add(track, *clip, loop, delay));
    Drain();
    return ref;
}

TrackEntryRef AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!CheckTrack(track)) return {};
    TrackEntry& entry = Set(track, kEmptyClip, false);
    entry.mixDuration_ = std::max(0.0f, mixDuration);
    entry.clearAfterMix_ = true;
    TrackEntryRef ref(&entry);
    Drain();
    return ref;
}

TrackEntryRef AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!CheckTrack(track)) return {};
    TrackEntry& entry = Add(track, kEmptyClip, false, delay);
    entry.mixDuration_ = std::max(0.0f, mixDuration);
    entry.clearAfterMix_ = true;
    TrackEntryRef ref(&entry);
    Drain();
    return ref;
}

void AnimationState::ClearTrackNow(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    TrackEntry* current = tracks_[static_cast<size_t>(track)];
    if (!current) return;
    tracks_[static_cast<size_t>(track)] = nullptr;
    TrackEntry* from = current->mixingFrom_;
    current->mixingFrom_ = nullptr;
    EndQueue(current);
    EndMixing(from);
}

void AnimationState::ClearTrack(int track) {
    ClearTrackNow(track);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        ClearTrackNow(i);
    Drain();
}

TrackEntryRef AnimationState::GetCurrent(int track) const {
    return TrackEntryRef(const_cast<TrackEntry*>(current(track)));
}

const TrackEntry* AnimationState::current(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<size_t>(track)];
}

void AnimationState::Update(float dt) {
    if (draining_) {
        Log::Error("AnimationState::Update called from one of its own callbacks; ignored");
        return;
    }
    const float d = std::max(0.0f, dt) * timeScale_;
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i]) UpdateTrack(i, d);
    Drain();
}

void AnimationState::UpdateTrack(size_t track, float d) {
    TrackEntry* e = tracks_[track];
    float ed = d * e->timeScale_;
    if (e->delay_ > 0) {  // added to an empty track with a delay
        e->delay_ -= ed;
        if (e->delay_ > 0) return;
        ed = -e->delay_;
        e->delay_ = 0;
    }
    TrackEntry* next = e->next_;
    if (next && e->applied_ && e->trackLast_ >= next->EffectiveDelay()) {
        // The previous update reached the switch time: the next entry takes over with what is left.
        const float leftover = e->trackLast_ - next->EffectiveDelay();
        next->trackTime_ = ((e->timeScale_ == 0 ? 0 : leftover / e->timeScale_) + d) * next->timeScale_;
        next->delay_ = 0;
        next->delayFromEnd_ = false;
        e->completesByMixEnd_ = next->takesOverAtEnd_;
        e->completesByLoop_ = next->previousLoop_;
        e->next_ = nullptr;
        Replace(static_cast<int>(track), *next);  // `e` goes on advancing while it mixes out
        e = next;
    } else {
        if (e->clearAfterMix_ && e->applied_ && e->trackLast_ >= e->mixDuration_ && !e->mixingFrom_) {
            tracks_[track] = nullptr;
            EndQueue(e);
            return;
        }
        e->trackTime_ += ed;
    }
    if (!e->started_) {
        e->started_ = true;
        Queue(TrackEventKind::Start, *e);
    } else if (!e->mixingFrom_ && e->clip_ != &kEmptyClip && MovesQuietly(*e)) {
        // Most updates of a playing entry: what QueueTimeline would do for it, without the calls.
        e->timelineAt_ = e->trackTime_;
        e->trackLast_ = e->trackTime_;
        return;
    }
    UpdateMixingOut(*e, d);
    QueueTimeline(*e, true);
    e->trackLast_ = e->trackTime_;
    e->applied_ = true;
}

void AnimationState::UpdateMixingOut(TrackEntry& to, float d) {
    TrackEntry* from = to.mixingFrom_;
    if (!from) return;
    from->trackTime_ += d * from->timeScale_;
    UpdateMixingOut(*from, d);
    to.mixTime_ += d;
    if (to.mixDuration_ > 0) {
        // Still reports its completion while it fades (game code waits on it); its events only below
        // its threshold.
        QueueTimeline(*from, to.mixTime_ <= to.mixDuration_ * from->eventThreshold_);
    }
    from->trackLast_ = from->trackTime_;
    if (to.mixTime_ >= to.mixDuration_) {
        // The mix is timed on its own clock, apart from the entry's track time: where they meet at the
        // entry's end (a hand-over on a whole frame) rounding decides which comes first, and an entry
        // with its own slower time scale falls short. A hand-over for its end still owes its completion.
        if (from->completesByMixEnd_ && !ReachedHandOverEnd(*from)) {
            from->completedOnce_ = true;
            Queue(TrackEventKind::Complete, *from);
        }
        to.mixingFrom_ = nullptr;
        EndMixing(from);
    }
}

bool AnimationState::ReachedHandOverEnd(const TrackEntry& e) {
    if (!e.loop_) return e.completedOnce_;
    // The same loop count as the timeline's own completions.
    return std::floor(static_cast<double>(e.trackLast_) / e.clip_->duration) >= e.completesByLoop_;
}

bool AnimationState::MovesQuietly(const TrackEntry& e) {
    // Picks up where the previous update left the timeline, when it did and that was this entry's last
    // track time.
    const bool resumes = e.applied_ && e.timelineKnown_ && e.timelineAt_ == e.trackLast_;
    return resumes && e.trackLast_ <= e.trackTime_ && e.trackTime_ < e.timelineQuiet_;
}

void AnimationState::QueueTimeline(TrackEntry& e, bool events) {
    const SkeletonClip& clip = *e.clip_;
    if (&clip == &kEmptyClip) return;
    const float nowTime = e.trackTime_;
    const bool resumes = e.applied_ && e.timelineKnown_ && e.timelineAt_ == e.trackLast_;
    if (MovesQuietly(e)) {
        e.timelineAt_ = nowTime;  // no event and no end before the quiet time
        return;
    }
    const double d = clip.duration;
    const double now = nowTime;
    auto complete = [&] {
        e.completedOnce_ = true;
        Queue(TrackEventKind::Complete, e);
    };
    if (e.loop_ && d <= 0) {  // a zero-length loop completes on every update that moves it
        if (e.applied_ && now <= e.trackLast_) return;
        FireEvents(e, 0, -1, 0, events);
        complete();
        return;
    }
    // The loop a track time falls in and the place in that loop: a non-looping entry stays in loop 0,
    // held at its end.
    auto loopOf = [&](double t) { return e.loop_ ? std::floor(t / d) : 0.0; };
    auto placeIn = [&](double t, double loop) { return e.loop_ ? t - loop * d : std::min(t, d); };
    double lastLoop = 0;
    double lastPlace = -1;  // before the first update: takes an event at 0
    size_t ahead = 0;       // the first event after `lastPlace`
    if (e.applied_) {
        const double last = e.trackLast_;
        lastLoop = resumes ? e.timelineLoop_ : loopOf(last);
        lastPlace = placeIn(last, lastLoop);
        ahead = resumes ? e.timelineAhead_ : FireEvents(e, 0, -1, lastPlace, false);
    }
    const double nowLoop = loopOf(now);
    const double nowPlace = placeIn(now, nowLoop);
    if (nowLoop <= lastLoop) {
        ahead = FireEvents(e, ahead, lastPlace, nowPlace, events);
        if (!e.loop_ && nowPlace >= d && lastPlace < d) complete();
    } else {
        FireEvents(e, ahead, lastPlace, d, events);
        complete();
        ahead = FireEvents(e, 0, -1, nowPlace, events);
    }
    e.timelineKnown_ = true;
    e.timelineAt_ = nowTime;
    e.timelineLoop_ = nowLoop;
    e.timelineAhead_ = static_cast<uint32_t>(ahead);
    e.timelineQuiet_ = QuietUntil(e, nowLoop, nowPlace, ahead);
}

size_t AnimationState::FireEvents(TrackEntry& e, size_t first, double after, double upTo, bool events) {
    const std::vector<SkeletonEvent>& list = e.clip_->events;
    if (upTo < after) {  // nothing to fire; find the first event after `upTo` from the start
        first = 0;
        events = false;
    }
    size_t i = first;
    for (; i < list.size() && list[i].time <= upTo; ++i)
        if (events && list[i].time > after) Queue(TrackEventKind::Event, e, &list[i]);
    return i;
}

float AnimationState::QuietUntil(const TrackEntry& e, double loop, double place, size_t ahead) {
    const std::vector<SkeletonEvent>& list = e.clip_->events;
    const float duration = e.clip_->duration;
    const double d = duration;
    if (!e.loop_) {
        if (place >= d) return kNever;  // holds its last pose
        // Until the next event, then the end.
        return ahead < list.size() && list[ahead].time <= d ? list[ahead].time : duration;
    }
    // The same sums as the timeline's own, turned round: the first track time that starts the next
    // loop, and the first that reaches the next event.
    const double next = loop + 1;
    float quiet = FirstTimeWhen(static_cast<float>(next * d),
                                [&](float t) { return std::floor(static_cast<double>(t) / d) >= next; });
    if (ahead < list.size()) {
        const double at = list[ahead].time;
        quiet = std::min(quiet, FirstTimeWhen(static_cast<float>(loop * d + at), [&](float t) {
                             return static_cast<double>(t) - loop * d >= at;
                         }));
    }
    return quiet;
}

void AnimationState::Queue(TrackEventKind kind, TrackEntry& entry, const SkeletonEvent* event) {
    queue_.push_back({kind, &entry, event, epoch_});
}

void AnimationState::Drain() {
    if (draining_) return;  // the outer drain reaches what was just queued
    if (queue_.empty() && retired_.empty() && !listenersDirty_) return;  // most updates: nothing happened
    draining_ = true;
    struct Guard {  // a throwing callback must not leave the state deaf
        AnimationState& s;
        ~Guard() {
            s.queue_.clear();
            s.draining_ = false;
            if (s.listenersDirty_) {
                auto& l = s.listeners_;
                l.erase(std::remove_if(l.begin(), l.end(), [](auto& p) { return p->removed; }), l.end());
                s.listenersDirty_ = false;
            }
            s.retired_.clear();
        }
    } guard{*this};
    for (size_t i = 0; i < queue_.size(); ++i) {
        const Pending p = queue_[i];
        if (p.epoch != epoch_) continue;
        Dispatch(p);
        if (p.kind == TrackEventKind::End && p.epoch == epoch_) Recycle(*p.entry);
    }
}

void AnimationState::Dispatch(const Pending& p) {
    TrackEntry& e = *p.entry;
    switch (p.kind) {
        case TrackEventKind::Start:
            CallSlot(e.onStart, &NoEntryCallback, epoch_, e);
            break;
        case TrackEventKind::Interrupt:
            CallSlot(e.onInterrupt, &NoEntryCallback, epoch_, e);
            break;
        case TrackEventKind::Complete:
            CallSlot(e.onComplete, &NoEntryCallback, epoch_, e);
            break;
        case TrackEventKind::End:
            CallSlot(e.onEnd, &NoEntryCallback, epoch_, e);
            break;
        case TrackEventKind::Event:
            CallSlot(e.onEvent, &NoEventCallback, epoch_, e, *p.event);
            break;
    }
    for (size_t i = 0, n = listeners_.size(); i < n && p.epoch == epoch_; ++i) {
        Listener& l = *listeners_[i];  // stable while callbacks add listeners
        if (l.removed || l.kind != p.kind) continue;
        if (p.kind == TrackEventKind::Event)
            l.onEvent(e, *p.event);
        else
            l.onEntry(e);
    }
}

AnimationState::ListenerId AnimationState::AddListener(TrackEventKind kind, EntryCallback callback) {
    auto l = std::make_unique<Listener>();
    l->id = nextListenerId_++;
    l->kind = kind;
    l->onEntry = std::move(callback);
    listeners_.push_back(std::move(l));
    return listeners_.back()->id;
}

AnimationState::ListenerId AnimationState::OnEvent(TrackEventCallback callback) {
    auto l = std::make_unique<Listener>();
    l->id = nextListenerId_++;
    l->kind = TrackEventKind::Event;
    l->onEvent = std::move(callback);
    listeners_.push_back(std::move(l));
    return listeners_.back()->id;
}

void AnimationState::RemoveListener(ListenerId id) {
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i]->id != id) continue;
        if (draining_) {  // it may be the one running
            listeners_[i]->removed = true;
            listenersDirty_ = true;
        } else {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

void AnimationState::ClearListeners() {
    if (!draining_) {
        listeners_.clear();
        return;
    }
    for (auto& l : listeners_)
        l->removed = true;
    listenersDirty_ = !listeners_.empty();
}

size_t AnimationState::listenerCount() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return !l->removed; }));
}

}  // namespace rg
