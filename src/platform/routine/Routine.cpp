/*
 * Supplies the memory of routine frames and passes control between nested routines. Awaiting a
 * routine links the child to its parent and makes it the entry's leaf; when the child ends, the
 * leaf and control go back to the parent. BeginWait records in a promise what the scheduler later
 * tests to decide on resuming.
 */
#include "platform/routine/Routine.h"

#include <cstddef>
#include <exception>
#include <vector>

#include "platform/log/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/world/Clock.h"

namespace rg {

namespace {
// Routine frames by size class of 64 bytes; larger frames go to the heap directly.
constexpr std::size_t kFrameGrain = 64;
// Classes 0 to 63 are recycled, so frames up to 63 * 64 = 4032 bytes.
constexpr std::size_t kFrameClasses = 64;
struct FrameLists {
    std::vector<void*> free[kFrameClasses];
    ~FrameLists() {
        for (auto& list : free)
            for (void* p : list)
                ::operator delete(p);
    }
};
FrameLists& Frames() {
    // One set per thread needs no lock; a frame joins the lists of the thread that frees it.
    thread_local FrameLists lists;
    return lists;
}
std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    auto& list = Frames().free[c];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    // Allocates the whole class size, so any later frame of that class fits: 100 bytes is class 2
    // and takes 128.
    return ::operator new(c* kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    Frames().free[c].push_back(frame);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.parent = parent;
    parent.promise().wait = RoutineWait::None;
    // The scheduler resumes and tests the leaf, so it must now be the child.
    if (child.entry) child.entry->leaf = handle_;
    return handle_;  // start the child at once
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    auto& p = self.promise();
    if (p.parent) {
        if (p.entry) p.entry->leaf = p.parent;
        return p.parent;  // the awaiting routine goes on in the same moment
    }
    // The frame is only marked here; the scheduler destroys it once the resume has returned.
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

// Logs and swallows the exception, so the routine still reaches its final suspend and an awaiting
// parent goes on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

namespace detail {
void BeginWait(Routine::promise_type& p, RoutineWait kind, double amount) {
    p.wait = kind;
    if (!p.entry) return;
    const Clock& clock = p.entry->scheduler->clock();
    switch (kind) {
        case RoutineWait::Seconds:
            p.until = clock.time() + amount;
            // Keeps a wait of zero seconds from ending in the frame it began.
            p.since = clock.frameCount();
            break;
        case RoutineWait::RealSeconds:
            p.until = clock.unscaledTime() + amount;
            p.since = clock.frameCount();
            break;
        case RoutineWait::FixedStep:
            p.since = p.entry->scheduler->fixedStepIndex();
            break;
        default:
            p.since = clock.frameCount();
            break;
    }
}
}  // namespace detail

}  // namespace rg
