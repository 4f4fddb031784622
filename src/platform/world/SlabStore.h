#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/world/LifePool.h"
#include "platform/world/Poison.h"

namespace rg {

// The slots of one type: laid out one after another in the order they are taken, in chunks that never move
// (a pointer to a slot stays good until the slot is given back). A slot given back is taken again only by a
// later Take, newest first; in builds with the address sanitizer it is poisoned while free, every slot is
// fenced by a poisoned gap, and it waits behind `quarantine` other freed slots before it is taken again, so
// that a read through a stale pointer is still caught.
class Slab {
public:
    Slab(size_t size, size_t align, size_t quarantine = kDefaultQuarantine);
    ~Slab();
    Slab(const Slab&) = delete;
    Slab& operator=(const Slab&) = delete;

    void* Take();
    void Give(void* slot);

    size_t stride() const { return stride_; }
    size_t inUse() const { return inUse_; }

#ifdef RG_SLAB_POISON
    static constexpr size_t kDefaultQuarantine = 256;
    static constexpr size_t kFence = 32;
#else
    static constexpr size_t kDefaultQuarantine = 0;
    static constexpr size_t kFence = 0;
#endif

private:
    void Grow();
    size_t ChunkBytes(size_t index) const;

    size_t size_;
    size_t align_;
    size_t stride_;
    size_t quarantine_;
    size_t inUse_ = 0;
    std::vector<std::byte*> chunks_;
    std::byte* next_ = nullptr;  // the next never-used slot of the newest chunk
    std::byte* end_ = nullptr;
    std::vector<void*> free_;  // given back, newest last; with a quarantine the oldest is taken from `head_`
    size_t head_ = 0;
};

// Destroys an object made in a slab and gives its slot back.
template <class T>
struct SlabDelete {
    Slab* slab = nullptr;
    SlabDelete() = default;
    explicit SlabDelete(Slab* s) : slab(s) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SlabDelete(const SlabDelete<U>& other) : slab(other.slab) {}  // NOLINT: follows the upcast

    void operator()(T* p) const {
        void* slot;
        if constexpr (std::is_polymorphic_v<T>)
            slot = dynamic_cast<void*>(p);  // the slot starts at the whole object, not at a base
        else
            slot = p;
        p->~T();
        slab->Give(slot);
    }
};
template <class T>
using SlabPtr = std::unique_ptr<T, SlabDelete<T>>;

// A world's storage for its objects and components: one slab per type, so that a walk over the objects of
// one type (a pool's bullets, their bodies, their colliders) reads memory in order, and beside it one pool
// of lives per type, so that the handles to them read their lives in order too. What it made must be
// destroyed before it; the lives may outlast it.
class SlabStore {
public:
    SlabStore() = default;
    ~SlabStore();
    SlabStore(const SlabStore&) = delete;
    SlabStore& operator=(const SlabStore&) = delete;

    // The object or component made takes its life from its type's pool (see LifePool::MakePending).
    template <class T, class... Args>
    SlabPtr<T> Make(Args&&... args) {
        Slab& slab = For<T>();
        void* slot = slab.Take();
        LifePool::Pending pending(&LivesFor<T>());
        try {
            return SlabPtr<T>(::new (slot) T(std::forward<Args>(args)...), SlabDelete<T>(&slab));
        } catch (...) {
            slab.Give(slot);
            throw;
        }
    }

    template <class T>
    Slab& For() {
        const size_t index = TypeIndex<T>();
        if (slabs_.size() <= index) slabs_.resize(index + 1);
        if (!slabs_[index]) slabs_[index] = std::make_unique<Slab>(sizeof(T), alignof(T));
        return *slabs_[index];
    }

    template <class T>
    LifePool& LivesFor() {
        const size_t index = TypeIndex<T>();
        if (lives_.size() <= index) lives_.resize(index + 1, nullptr);
        if (!lives_[index]) lives_[index] = new LifePool();  // orphaned, not deleted, by the store
        return *lives_[index];
    }

private:
    static size_t NextTypeIndex();
    template <class T>
    static size_t TypeIndex() {
        static const size_t index = NextTypeIndex();
        return index;
    }

    std::vector<std::unique_ptr<Slab>> slabs_;  // by type number
    std::vector<LifePool*> lives_;              // by type number
};

}  // namespace rg
