#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

namespace rg {

// Shared by an object and every handle to it; `alive` turns false the moment the object is destroyed,
// so handles read empty at once while the memory itself is released at the end of the frame.
struct Life {
    bool alive = true;
    bool pooled = false;   // its block belongs to a world's LifePool, else to the heap
    uint32_t holders = 0;  // the tokens that hold it; counted on its world's thread only
};

// A hold on a Life: the life stays readable while any token holds it, whatever became of its object (or
// its world). Eight bytes, so that a handle is a pointer and a token, and a world's lives pack eight to a
// line.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(std::nullptr_t) {}  // NOLINT: no life
    LifeToken(const LifeToken& other) : life_(other.life_) {
        if (life_) ++life_->holders;
    }
    LifeToken(LifeToken&& other) noexcept : life_(std::exchange(other.life_, nullptr)) {}
    LifeToken& operator=(const LifeToken& other) {
        LifeToken(other).swap(*this);
        return *this;
    }
    LifeToken& operator=(LifeToken&& other) noexcept {
        LifeToken(std::move(other)).swap(*this);
        return *this;
    }
    ~LifeToken() {
        if (life_ && --life_->holders == 0) Release(life_);
    }

    // The first hold on a fresh life (its `holders` still zero).
    static LifeToken Adopt(Life* fresh) {
        LifeToken t;
        t.life_ = fresh;
        ++fresh->holders;
        return t;
    }
    // A life on the heap, for what is made outside a world's store.
    static LifeToken Make() { return Adopt(new Life()); }

    Life* get() const { return life_; }
    Life* operator->() const { return life_; }
    Life& operator*() const { return *life_; }
    explicit operator bool() const { return life_ != nullptr; }
    bool operator==(const LifeToken& other) const { return life_ == other.life_; }
    void reset() { LifeToken().swap(*this); }
    void swap(LifeToken& other) noexcept { std::swap(life_, other.life_); }

private:
    static void Release(Life* life);  // its last hold went: back to its pool or the heap

    Life* life_ = nullptr;
};

}  // namespace rg
