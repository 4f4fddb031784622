#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace rg {

template <class Signature, size_t Capacity = 48>
class SmallFunction;

// A move-only callable that keeps captures of up to `Capacity` bytes inline, so that tween callbacks
// cost no allocation; larger (or throwing-move) captures fall back to the heap. A capture of plain values
// (pointers, numbers: most of the game's) has no manager at all: moving it copies the bytes and dropping
// it costs nothing, so recycling a tween record makes no call for it.
template <class R, class... Args, size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    static constexpr size_t kCapacity = Capacity;

    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}  // NOLINT: an empty callback
    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    SmallFunction(F&& f) {  // NOLINT: lambdas convert implicitly
        Emplace<D>(std::forward<F>(f));
    }
    SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return invoke_ != nullptr; }
    R operator()(Args... args) const { return invoke_(Storage(), std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (manage_) manage_(Op::Destroy, Storage(), nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }
    // True when the callable lives in the inline buffer (for tests of the no-allocation promise).
    bool IsInline() const noexcept {
        bool heap = false;
        if (manage_) manage_(Op::QueryHeap, Storage(), &heap);
        return invoke_ && !heap;
    }

    template <class F>
    static constexpr bool FitsInline() {
        return sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

private:
    enum class Op { Move, Destroy, QueryHeap };
    // Pointers and numbers go to the call in registers; anything else by reference.
    template <class A>
    using Pass =
        std::conditional_t<std::is_trivially_copyable_v<A> && sizeof(A) <= sizeof(void*) * 2, A, A&&>;
    using Invoke = R (*)(void*, Pass<Args>...);
    using Manage = void (*)(Op, void* self, void* destination);

    void* Storage() const noexcept { return const_cast<unsigned char*>(buffer_); }

    template <class D, class F>
    void Emplace(F&& f) {
        if constexpr (FitsInline<D>()) {
            ::new (Storage()) D(std::forward<F>(f));
            invoke_ = [](void* s, Pass<Args>... args) -> R {
                return std::invoke(*static_cast<D*>(s), std::forward<Args>(args)...);
            };
            if constexpr (!std::is_trivially_copyable_v<D>) {  // plain bytes need no manager
                manage_ = [](Op op, void* s, void* dst) {
                    D* self = static_cast<D*>(s);
                    if (op == Op::QueryHeap) return;
                    if (op == Op::Move) ::new (dst) D(std::move(*self));
                    self->~D();
                };
            }
        } else {
            *static_cast<D**>(Storage()) = new D(std::forward<F>(f));
            invoke_ = [](void* s, Pass<Args>... args) -> R {
                return std::invoke(**static_cast<D**>(s), std::forward<Args>(args)...);
            };
            manage_ = [](Op op, void* s, void* dst) {
                D** self = static_cast<D**>(s);
                if (op == Op::QueryHeap) {
                    *static_cast<bool*>(dst) = true;
                } else if (op == Op::Move) {
                    *static_cast<D**>(dst) = *self;
                } else {
                    delete *self;
                }
            };
        }
    }

    void MoveFrom(SmallFunction& other) noexcept {
        if (!other.invoke_) return;
        if (other.manage_) {
            other.manage_(Op::Move, other.Storage(), Storage());
        } else {
            // The whole buffer, past the capture's own bytes too: copying unset bytes as bytes is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
            std::memcpy(buffer_, other.buffer_, Capacity);
#pragma GCC diagnostic pop
        }
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }

    // The call pointer first, so that a call and a small capture share a cache line.
    Invoke invoke_ = nullptr;
    Manage manage_ = nullptr;
    alignas(std::max_align_t) unsigned char buffer_[Capacity];
};

}  // namespace rg
