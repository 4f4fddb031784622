#include "platform/routine/Routine.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/world/Clock.h"

namespace rg {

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
    if (child.entry) child.entry->leaf = handle_;
    return handle_;  // start the child at once
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    auto& p = self.promise();
    if (p.parent) {
        if (p.entry) p.entry->leaf = p.parent;
        return p.parent;  // the awaiting routine goes on in the same moment
    }
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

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
