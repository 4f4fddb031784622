#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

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
        int64_t since = 0;               // frame (or fixed step) in which the wait began
        bool (*check)(void*) = nullptr;  // Until: the condition, called with checkContext
        void* checkContext = nullptr;
        const AsyncOperation* operation = nullptr;

        // Frames come from free lists by size, so starting routines in steady play does not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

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
        handle_ = nullptr;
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

// The awaitables are built with constructors and hold nothing with a destructor: the compiler we build
// with destroys such temporaries of a co_await expression twice. For the same reason an Until condition
// may capture only pointers and plain values (checked at compile time).

// Wait this many seconds of game (scaled) time. Resumes after Update of a later frame, Seconds(0) included.
class Seconds {
public:
    explicit Seconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), RoutineWait::Seconds, seconds_);
    }
    void await_resume() const noexcept {}

private:
    float seconds_;
};
// Wait this many seconds of real time; runs at time scale 0.
class RealSeconds {
public:
    explicit RealSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h.promise(), RoutineWait::RealSeconds, seconds_);
    }
    void await_resume() const noexcept {}

private:
    float seconds_;
};
// Wait one frame.
class NextFrame {
public:
    NextFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), RoutineWait::NextFrame, 0); }
    void await_resume() const noexcept {}
};
// Wait for the next fixed step; resumes after its trigger callbacks.
class NextFixedStep {
public:
    NextFixedStep() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), RoutineWait::FixedStep, 0); }
    void await_resume() const noexcept {}
};
// Wait until the condition holds; checked once per frame after Update, from the next frame on.
template <class F>
class Until {
    static_assert(std::is_trivially_destructible_v<F>,
                  "an Until condition may capture only pointers and plain values (see above)");

public:
    explicit Until(F condition) : condition_(condition) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().check = &Check;
        h.promise().checkContext = this;  // the awaiter lives in the routine's frame while it waits
        detail::BeginWait(h.promise(), RoutineWait::Until, 0);
    }
    void await_resume() const noexcept {}

private:
    static bool Check(void* self) { return static_cast<Until*>(self)->condition_(); }
    F condition_;
};
// Wait until an asynchronous operation (an asset load) is done. The caller keeps the operation alive.
class Load {
public:
    explicit Load(const std::shared_ptr<AsyncOperation>& operation) : operation_(operation.get()) {}
    template <class T>
    explicit Load(const std::shared_ptr<T>& operation) : operation_(operation.get()) {}
    bool await_ready() const noexcept { return !operation_ || operation_->isDone; }
    void await_suspend(Routine::Handle h) const {
        h.promise().operation = operation_;
        detail::BeginWait(h.promise(), RoutineWait::Load, 0);
    }
    void await_resume() const noexcept {}

private:
    const AsyncOperation* operation_;
};

}  // namespace rg
