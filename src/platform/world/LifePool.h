#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/world/Ref.h"

namespace rg {

// Where a world keeps the life tokens of one kind of object or component: each token's block (its counts
// and its `alive`) in small chunks that never move, one after another in the order they were made, so that
// a walk over a pool's bullets or a sweep over the tweens bound to a pool's numbers reads a few lines of
// lives rather than one line of the heap for each. A token may outlive its world (a handle kept by a
// screen, a test, a tween): the world only marks its pools orphaned, and an orphaned pool goes with its
// last block. A pool is made, filled and emptied on its world's thread.
class LifePool {
public:
    // The size of a token's block (counts, the control block's table pointer and the life).
    static constexpr size_t kBlockBytes = 24;
    static constexpr size_t kChunkBytes =
        1024;  // aligned to its size: a block finds its pool from its address

    LifePool();
    LifePool(const LifePool&) = delete;
    LifePool& operator=(const LifePool&) = delete;

    // A new life, alive, in this pool.
    LifeToken Make();
    // The world is going: the pool goes now if no token holds a block of it, else with the last one.
    void Orphan();
    size_t inUse() const { return inUse_; }

    // Made for the object or component being constructed: taken by the first life made while set (each
    // component's base constructor takes one), then cleared. Outside of a world's store a life comes from
    // the heap as it always did.
    class Pending {
    public:
        explicit Pending(LifePool* pool);
        ~Pending();
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;

    private:
        LifePool* previous_;
    };
    static LifeToken MakePending();

    // For the token's allocator only: a block of the pool that Make is making a life in, and back.
    static void* TakeForMaking();
    static void Give(void* block);

private:
    ~LifePool();
    void* Take();
    void Grow();
    void Release(void* block);

    struct ChunkHead {
        LifePool* pool;
    };
    static constexpr size_t kFirstBlock = (sizeof(ChunkHead) + 7) / 8 * 8;

    std::vector<std::byte*> chunks_;
    std::byte* next_ = nullptr;  // the next never-used block of the newest chunk
    std::byte* end_ = nullptr;
    std::vector<void*> free_;  // given back, taken again newest first
    size_t inUse_ = 0;
    bool orphaned_ = false;
#ifndef NDEBUG
    std::thread::id thread_ = std::this_thread::get_id();
#endif
};

// Hands a life token's block to std::allocate_shared out of the pool being made for; holds nothing, so the
// block stays three words. Given back, the block finds its pool through its chunk.
template <class T>
struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <class U>
    LifeAllocator(const LifeAllocator<U>&) {}  // NOLINT: rebinding

    T* allocate(size_t n) {
        static_assert(sizeof(T) <= LifePool::kBlockBytes && alignof(T) <= 8,
                      "a life's block outgrew its slot");
        (void)n;
        return static_cast<T*>(LifePool::TakeForMaking());
    }
    void deallocate(T* p, size_t) { LifePool::Give(p); }
    template <class U>
    bool operator==(const LifeAllocator<U>&) const {
        return true;
    }
};

}  // namespace rg
