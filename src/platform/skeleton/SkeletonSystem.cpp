/*
 * Keeps the list of skeletons to advance and walks it on each Update, while callbacks run from
 * Advance may change that list. Removal during the walk leaves a null slot, counted in holes_, and
 * such slots are squeezed out after the loop, so indices hold still and registration order
 * survives.
 */
#include "platform/skeleton/SkeletonSystem.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace rg {

SkeletonSystem::SkeletonSystem(World& world) : world_(world) {}

bool SkeletonSystem::LoadLibrary(const std::string& path) {
    std::vector<std::string> errors = library_.LoadFile(path);
    for (const std::string& e : errors)
        Log::Error(e);
    return errors.empty();
}

void SkeletonSystem::Register(SkeletonAnimation* skeleton) {
    if (std::find(skeletons_.begin(), skeletons_.end(), skeleton) == skeletons_.end())
        skeletons_.push_back(skeleton);
}

void SkeletonSystem::Unregister(SkeletonAnimation* skeleton) {
    auto it = std::find(skeletons_.begin(), skeletons_.end(), skeleton);
    if (it == skeletons_.end()) return;
    // Erasing here would shift later skeletons under the loop: with A, B, C, if A at index 0
    // removed itself, B would move to 0 and miss its frame.
    if (updating_) {
        *it = nullptr;
        ++holes_;
    } else {
        skeletons_.erase(it);
    }
}

void SkeletonSystem::Update(float scaledDt, float unscaledDt) {
    updating_ = true;
    // Skeletons registered during the loop wait for the next frame.
    for (size_t i = 0, n = skeletons_.size(); i < n; ++i) {
        // The skeletons lie all over memory: ask for the next ones' state a few steps ahead.
        if (i + 3 < n && skeletons_[i + 3]) {
            __builtin_prefetch(&skeletons_[i + 3]->timeScale);
            std::as_const(*skeletons_[i + 3]).state().PrefetchState();
        }
        if (i + 2 < n && skeletons_[i + 2]) std::as_const(*skeletons_[i + 2]).state().PrefetchTracks();
        if (i + 1 < n && skeletons_[i + 1]) std::as_const(*skeletons_[i + 1]).state().PrefetchEntries();
        // Read the slot only now, since an earlier Advance in this loop may have nulled it.
        SkeletonAnimation* s = skeletons_[i];
        if (s) s->Advance(s->unscaledTime ? unscaledDt : scaledDt);
    }
    updating_ = false;
    if (holes_ > 0) {
        skeletons_.erase(std::remove(skeletons_.begin(), skeletons_.end(), nullptr), skeletons_.end());
        holes_ = 0;
    }
}

}  // namespace rg
