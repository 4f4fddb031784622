/*
 * Keeps one entry per started routine and resumes its innermost frame when the recorded wait is
 * over. Start runs a routine to its first wait; after that ResumeFrame and ResumeFixed test the
 * waits in start order. Stopping marks an entry, and its frames are destroyed at once unless it is
 * running. Entries leave the list only in Purge, which is held back while a pass is walking the
 * list.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/world/Clock.h"

namespace rg {

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine) return {};
    // An entry of a routine that has ended is taken again: starting routines costs no allocation once
    // the busiest moment has been seen.
    std::unique_ptr<RoutineEntry> entry;
    if (free_.empty()) {
        entry = std::make_unique<RoutineEntry>();
    } else {
        entry = std::move(free_.back());
        free_.pop_back();
        *entry = RoutineEntry{};
    }
    // Ids start at 1, so a handle with id 0 means no routine was started.
    entry->id = nextId_++;
    entry->owner = owner;
    entry->scheduler = this;
    entry->top = routine.release();
    entry->leaf = entry->top;
    entry->top.promise().entry = entry.get();
    // Entries are held by pointer, so this reference stays good when the vector grows during Run.
    RoutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    Run(e);  // up to the first wait, inside the call
    RoutineHandle handle{e.id};
    if (passes_ == 0) Purge();
    return handle;
}

void RoutineScheduler::Run(RoutineEntry& e) {
    // While this is above zero, Stop and Purge leave the frames alone, so a routine may stop
    // itself without destroying the code it is executing.
    ++e.running;
    e.leaf.promise().wait = RoutineWait::None;
    e.leaf.resume();
    --e.running;
}

void RoutineScheduler::DestroyChain(RoutineEntry& e) {
    // Destroying the outermost frame destroys the awaited children it holds.
    if (e.top) e.top.destroy();
    // Cleared so that a second call on the same entry, such as Purge after Stop, does nothing.
    e.top = nullptr;
    e.leaf = nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e->id == handle.id && !e->done) {
            e->stopped = true;
            // A running routine is destroyed later, by the resume pass or by Purge.
            if (e->running == 0) DestroyChain(*e);
        }
    }
    if (passes_ == 0) Purge();
}

void RoutineScheduler::StopAll(const Component* owner) {
    bool any = false;
    for (auto& e : entries_) {
        if (e->owner == owner && !e->stopped && !e->done) {
            e->stopped = true;
            if (e->running == 0) DestroyChain(*e);
            any = true;
        }
    }
    if (any && passes_ == 0) Purge();
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_) {
        e->stopped = true;
        if (e->running == 0) DestroyChain(*e);
    }
    if (passes_ == 0) Purge();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // A stopped routine counts as ended here even while its frames still exist.
    for (auto& e : entries_)
        if (e->id == handle.id) return !e->stopped && !e->done;
    return false;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->stopped && !e->done; }));
}

std::vector<const Component*> RoutineScheduler::owners() const {
    std::vector<const Component*> out;
    for (const auto& e : entries_)
        if (!e->stopped && !e->done) out.push_back(e->owner);
    return out;
}

void RoutineScheduler::ResumeFrame() {
    ++passes_;
    const int64_t frame = clock_.frameCount();
    // The count is fixed up front: routines started during the pass have already run to their
    // first wait and are not tested until the next one. Indexing stays valid if the vector
    // reallocates.
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.stopped || e.done || e.running > 0) continue;
        auto& p = e.leaf.promise();
        bool ready = false;
        switch (p.wait) {
            case RoutineWait::NextFrame:
                ready = p.since < frame;
                break;
            case RoutineWait::Seconds:
                // Both must hold: a wait begun in frame 20 at time 3.0 for 0.5 seconds needs frame
                // 21 or later and a time of at least 3.5.
                ready = p.since < frame && clock_.time() >= p.until;
                break;
            case RoutineWait::RealSeconds:
                ready = p.since < frame && clock_.unscaledTime() >= p.until;
                break;
            case RoutineWait::Until:
                ready = p.since < frame && (!p.check || p.check(p.checkContext));
                break;
            case RoutineWait::Load:
                ready = p.since < frame && (!p.operation || p.operation->isDone);
                break;
            case RoutineWait::FixedStep:
            case RoutineWait::None:
                break;
        }
        // The condition itself may have stopped this routine.
        if (ready && !e.stopped) {
            // The condition lives in the awaiter inside the frame, so the pointer must not outlast
            // this wait.
            p.check = nullptr;
            p.operation = nullptr;
            Run(e);
        }
        // Finishes a stop that came while the routine was running.
        if (e.stopped && e.running == 0) DestroyChain(e);
    }
    --passes_;
    if (passes_ == 0) Purge();
}

void RoutineScheduler::ResumeFixed() {
    ++passes_;
    for (size_t i = 0, n = entries_.size(); i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.stopped || e.done || e.running > 0) continue;
        auto& p = e.leaf.promise();
        // A wait begun at step index 7 ends once OnFixedStep has raised the index to 8, so
        // OnFixedStep must come before this pass.
        if (p.wait == RoutineWait::FixedStep && p.since < fixedStepIndex_) Run(e);
        if (e.stopped && e.running == 0) DestroyChain(e);
    }
    --passes_;
    if (passes_ == 0) Purge();
}

void RoutineScheduler::Purge() {
    // In place and in order: the routines resume in the order they were started.
    size_t kept = 0;
    // With A, B, C and B ended, A stays, C moves into slot 1 and the list shrinks to two.
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<RoutineEntry>& e = entries_[i];
        if (e->running == 0 && (e->done || e->stopped)) {
            DestroyChain(*e);
            free_.push_back(std::move(e));
        } else {
            if (kept != i) entries_[kept] = std::move(e);
            ++kept;
        }
    }
    entries_.resize(kept);
}

}  // namespace rg
