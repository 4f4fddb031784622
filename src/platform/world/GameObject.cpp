/*
 * Attaches components to an object and keeps its activity in step with its own flag and its
 * parents. Changes that take effect at once go to the world's Activate or Deactivate; an object
 * that is dormant, being destroyed or under an inactive parent only records its flag.
 */
#include "platform/world/GameObject.h"

#include "platform/world/World.h"

namespace rg {

GameObject::GameObject(World& world, int instanceId, std::string name)
    : world_(&world),
      transform_(*this),
      instanceId_(instanceId),
      slabs_(&world.slabs_),
      name_(std::move(name)),
      life_(LifePool::MakePending()) {}

GameObject::~GameObject() {
    // The life tokens are cleared before any member is destroyed, so component destructors already
    // find them dead.
    life_->alive = false;
    for (auto& c : components_)
        c->life_->alive = false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    if (dormant_ || pendingDestroy_ || (p && !p->gameObject().activeInHierarchy())) {
        NotifyActivity();
        return;
    }
    // Activate and Deactivate tell the observer themselves, once both flags are set.
    if (active)
        world_->Activate(*this);
    else
        world_->Deactivate(*this);
}

void GameObject::Attach(SlabPtr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = &transform_;
    c->world_ = world_;
    components_.push_back(std::move(component));
    // Must precede Awake, so that a look-up made there finds the new component.
    ComponentsChanged();
    world_->LayoutChanged();
    world_->Track(c);
    if (pendingDestroy_) c->life_->alive = false;  // goes with its object, unseen
    if (dormant_ || pendingDestroy_ || !activeInHierarchy_) return;
    world_->AwakeComponent(*c);
    // Awake may have disabled or destroyed the component or hidden the object, so all three are
    // read again.
    if (c->enabled_ && activeInHierarchy_ && !c->pendingDestroy_) world_->EnableComponent(*c);
}

void GameObject::RefreshHierarchyActive() {
    if (dormant_ || pendingDestroy_) return;
    Transform* p = transform_.parent();
    const bool shouldBe = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
    if (shouldBe == activeInHierarchy_) return;
    if (shouldBe)
        world_->Activate(*this);
    else
        world_->Deactivate(*this);
}

}  // namespace rg
