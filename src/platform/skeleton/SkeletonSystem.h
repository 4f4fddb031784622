#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/skeleton/SkeletonLibrary.h"

namespace rg {

class World;
class SkeletonAnimation;

// Owns the skeleton library and advances the animation state of every enabled SkeletonAnimation once
// per frame, after the tweens (World::Step phase 6).
class SkeletonSystem {
public:
    explicit SkeletonSystem(World& world);
    SkeletonSystem(const SkeletonSystem&) = delete;
    SkeletonSystem& operator=(const SkeletonSystem&) = delete;

    // Each registered skeleton by the frame time it follows (scaled, or unscaled when it asks), in the
    // order they registered. Callbacks may enable, disable or destroy skeletons freely.
    void Update(float scaledDt, float unscaledDt);

    SkeletonLibrary& library() { return library_; }
    const SkeletonLibrary& library() const { return library_; }
    // Loads a skeleton file into the library, logging each error; false when the file was refused.
    bool LoadLibrary(const std::string& path);

    // SkeletonAnimation registers itself while enabled.
    void Register(SkeletonAnimation* skeleton);
    void Unregister(SkeletonAnimation* skeleton);
    size_t registeredCount() const { return skeletons_.size() - holes_; }

    World& world() { return world_; }

private:
    World& world_;
    SkeletonLibrary library_;
    std::vector<SkeletonAnimation*> skeletons_;
    size_t holes_ = 0;  // unregistered during an update, removed after it
    bool updating_ = false;
};

}  // namespace rg
