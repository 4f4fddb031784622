#pragma once
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/world/LifeToken.h"

namespace rg {

// Where a world keeps the lives of one kind of object or component: each life (its `alive` and its count
// of holders) in small chunks that never move, one after another in the order they were made, so that
// a walk over a pool's bullets or a sweep over the tweens bound to a pool's numbers reads a few lines of
// lives rather than one line of the heap for each. A token may outlive its world (a handle kept by a
// screen, a test, a tween): the world only marks its pools orphaned, and an orphaned pool goes with its
// last block. A pool is made, filled and emptied on its world's thread.
class LifePool {
public:
    static constexpr size_t kBlockBytes = sizeof(Life);
    // Aligned to its size: a life given back finds its pool from its address.
    static constexpr size_t kChunkBytes = 1024;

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

    // A life whose last hold went, back to the pool of its chunk.
    static void Give(Life* life);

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

}  // namespace rg
