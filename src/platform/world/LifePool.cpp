/*
 * Hands out blocks for lives from aligned chunks and takes them back when their last token goes. A
 * Pending scope names the pool through a thread-local pointer, and MakePending draws from it or
 * falls back to the heap. Once orphaned, the pool deletes itself as soon as no block is in use.
 */
#include "platform/world/LifePool.h"

#include <cassert>
#include <new>

#include "platform/world/Poison.h"

namespace rg {

namespace {

thread_local LifePool* gPending = nullptr;  // set by the store around a construction

}  // namespace

LifePool::LifePool() = default;

LifePool::~LifePool() {
    for (std::byte* chunk : chunks_) {
        // Free blocks and the unused tail are still poisoned; the allocator must get the chunk
        // back readable.
        RG_UNPOISON(chunk, kChunkBytes);
        ::operator delete(chunk, std::align_val_t(kChunkBytes));
    }
}

LifeToken LifePool::Make() {
    Life* life = ::new (Take()) Life();
    life->pooled = true;
    return LifeToken::Adopt(life);
}

void LifePool::Orphan() {
    assert(thread_ == std::this_thread::get_id());
    assert(!orphaned_);
    orphaned_ = true;
    if (inUse_ == 0) delete this;
}

LifePool::Pending::Pending(LifePool* pool) : previous_(gPending) {
    // The old value is restored on exit, so constructions can nest.
    gPending = pool;
}

LifePool::Pending::~Pending() {
    gPending = previous_;
}

LifeToken LifePool::MakePending() {
    if (LifePool* pool = gPending) {
        gPending = nullptr;
        return pool->Make();
    }
    return LifeToken::Make();
}

void LifePool::Grow() {
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes, std::align_val_t(kChunkBytes)));
    ::new (chunk) ChunkHead{this};
    // The head stays readable because Give looks up the pool there.
    RG_POISON(chunk + kFirstBlock, kChunkBytes - kFirstBlock);
    chunks_.push_back(chunk);
    next_ = chunk + kFirstBlock;
    // Rounded down to whole blocks so that next_ meets end_ exactly: with an 8-byte head and
    // 8-byte lives, 1016 bytes give 127 blocks.
    end_ = next_ + (kChunkBytes - kFirstBlock) / kBlockBytes * kBlockBytes;
}

void* LifePool::Take() {
    assert(thread_ == std::this_thread::get_id() && "a world's lives are made on its own thread");
    assert(!orphaned_);
    void* block;
    if (!free_.empty()) {
        block = free_.back();
        free_.pop_back();
    } else {
        if (next_ == end_) Grow();
        block = next_;
        next_ += kBlockBytes;
    }
    RG_UNPOISON(block, kBlockBytes);
    ++inUse_;
    return block;
}

void LifePool::Give(Life* life) {
    life->~Life();
    // Clearing the low ten bits gives the chunk's start: 0x5A48 becomes 0x5800.
    const auto chunk = reinterpret_cast<uintptr_t>(life) & ~uintptr_t{kChunkBytes - 1};
    reinterpret_cast<ChunkHead*>(chunk)->pool->Release(life);
}

void LifePool::Release(void* block) {
    assert(thread_ == std::this_thread::get_id() && "a world's lives are given back on its own thread");
    assert(inUse_ > 0);
    RG_POISON(block, kBlockBytes);
    --inUse_;
    if (orphaned_) {
        // No member may be touched after this delete.
        if (inUse_ == 0) delete this;
        return;
    }
    free_.push_back(block);
}

}  // namespace rg
