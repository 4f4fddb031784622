#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/assets/AsyncOperation.h"

namespace rg {

class RoutineScheduler;
struct RoutineEntry;

enum class RoutineWait { None, NextFrame, Seconds, RealSeconds, Until, FixedStep, Load };

// A timed behaviour written as a C++20 coroutine, owned by a component and resumed by the world after
// Update (see World). `co_await` one of the awaitables below, or another Routine to run it to its end.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineEntry* entry = nullptr;
        Handle parent;
        RoutineWait wait = RoutineWait::None;
        double until = 0;
        int64_t since = 0;  // frame (or fixed step) in which the wait began
        std::function<bool()> condition;
        std::shared_ptr<AsyncOperation> operation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // co_await routine: runs it as a child at once; the awaiting routine resumes the moment it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle_;
};

// Identifies a started routine so that it can be stopped.
struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
void BeginWait(Routine::promise_type& p, RoutineWait kind, double amount);
}

// Wait this many seconds of game (scaled) time. Resumes after Update of a later frame, Seconds(0) included.
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), RoutineWait::Seconds, seconds); }
    void await_resume() const noexcept {}
};
// Wait this many seconds of real time; runs at time scale 0.
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), RoutineWait::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};
// Wait one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), RoutineWait::NextFrame, 0); }
    void await_resume() const noexcept {}
};
// Wait for the next fixed step; resumes after its trigger callbacks.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), RoutineWait::FixedStep, 0); }
    void await_resume() const noexcept {}
};
// Wait until the condition holds; checked once per frame after Update, from the next frame on.
struct Until {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().condition = std::move(condition);
        detail::BeginWait(h.promise(), RoutineWait::Until, 0);
    }
    void await_resume() const noexcept {}
};
// Wait until an asynchronous operation (an asset load) is done.
struct Load {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().operation = std::move(operation);
        detail::BeginWait(h.promise(), RoutineWait::Load, 0);
    }
    void await_resume() const noexcept {}
};

}  // namespace rg
