#include "platform/world/SlabStore.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/world/Poison.h"

namespace rg {

namespace {

// A pool's first few objects share a chunk of a few lines; later chunks double up to this many bytes, so a
// crowded world holds its objects of a type in a few long runs.
constexpr size_t kFirstChunkBytes = 4096;
constexpr size_t kLargestChunkBytes = 256 * 1024;
constexpr size_t kChunkAlign = 64;

size_t RoundUp(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}

}  // namespace

Slab::Slab(size_t size, size_t align, size_t quarantine)
    : size_(size), align_(std::max<size_t>(align, 8)), quarantine_(quarantine) {
    stride_ = RoundUp(size_ + kFence, align_);
}

Slab::~Slab() {
    // Everything made here is gone by now (the store goes after what it made); the chunks go back whole.
    for (size_t i = 0; i < chunks_.size(); ++i) {
        const size_t bytes = ChunkBytes(i);
        RG_UNPOISON(chunks_[i], bytes);
        ::operator delete(chunks_[i], std::align_val_t(std::max(align_, kChunkAlign)));
    }
}

size_t Slab::ChunkBytes(size_t index) const {
    size_t slots = std::max<size_t>(1, kFirstChunkBytes / stride_);
    for (size_t i = 0; i < index && slots * stride_ * 2 <= kLargestChunkBytes; ++i)
        slots *= 2;
    return slots * stride_;
}

void Slab::Grow() {
    const size_t bytes = ChunkBytes(chunks_.size());
    auto* chunk =
        static_cast<std::byte*>(::operator new(bytes, std::align_val_t(std::max(align_, kChunkAlign))));
    RG_POISON(chunk, bytes);  // every slot is unpoisoned as it is taken; fences stay poisoned
    chunks_.push_back(chunk);
    next_ = chunk;
    end_ = chunk + bytes;
}

void* Slab::Take() {
    std::byte* slot;
    if (free_.size() - head_ > quarantine_) {
        if (quarantine_ == 0) {
            slot = static_cast<std::byte*>(free_.back());
            free_.pop_back();
        } else {
            slot = static_cast<std::byte*>(free_[head_++]);
            if (head_ * 2 > free_.size()) {
                free_.erase(free_.begin(), free_.begin() + static_cast<std::ptrdiff_t>(head_));
                head_ = 0;
            }
        }
    } else {
        if (next_ == end_) Grow();
        slot = next_;
        next_ += stride_;
    }
    RG_UNPOISON(slot, size_);
    ++inUse_;
    return slot;
}

void Slab::Give(void* slot) {
    assert(inUse_ > 0);
    RG_POISON(slot, size_);
    free_.push_back(slot);
    --inUse_;
}

SlabStore::~SlabStore() {
    for (LifePool* pool : lives_)
        if (pool) pool->Orphan();
}

size_t SlabStore::NextTypeIndex() {
    // Type numbering only; each world has its own slabs. Worlds on several threads may number at once.
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace rg
