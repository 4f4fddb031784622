#pragma once
// Placeholder until the skeleton runtime lands.
namespace rg {
class World;
class SkeletonSystem {
public:
    explicit SkeletonSystem(World& world) : world_(world) {}
    void Update(float scaledDt, float unscaledDt) { (void)scaledDt; (void)unscaledDt; }
private:
    World& world_;
};
}  // namespace rg
