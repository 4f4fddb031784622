#pragma once
// Placeholder until the trigger world lands.
namespace rg {
class World;
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    void Step(float dt) { (void)dt; }
private:
    World& world_;
};
}  // namespace rg
