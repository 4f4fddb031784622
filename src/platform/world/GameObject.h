#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/world/Component.h"
#include "platform/world/Ref.h"
#include "platform/world/SlabStore.h"
#include "platform/world/Transform.h"

namespace rg {

class Rigidbody2D;

class World;
class GameObject;

// Told, inside the change, whenever an object's own active flag or its activity in the hierarchy may have
// changed, or the object was destroyed: what a pool keeps its free list with. `slot` is the observer's own
// number for the object.
class ActivityObserver {
public:
    virtual void OnActivityChanged(GameObject& object, uint32_t slot) = 0;

protected:
    ~ActivityObserver() = default;
};

class alignas(64) GameObject {
public:
    GameObject(World& world, int instanceId, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // Unique and stable within a run; written in decimal wherever a text id is built from it.
    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // The physics layer (0-31): which other layers it meets is the physics world's matrix.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = static_cast<uint8_t>(layer >= 0 && layer < 32 ? layer : 0); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !pendingDestroy_; }
    // Runs OnEnable (and Awake the first time) or OnDisable of the affected components inside the call.
    void SetActive(bool active);
    // Destroy has been called: every handle reads empty; the object goes at the end of the frame.
    bool destroyed() const { return pendingDestroy_; }
    // Survives World::ResetScene (managers and screens that outlive a level's scene).
    bool persistent() const { return persistent_; }
    void SetPersistent(bool persistent) { persistent_ = persistent; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    const LifeToken& life() const { return life_; }
    // One observer per object (null: none); it is never told after it has been replaced or cleared.
    void SetActivityObserver(ActivityObserver* observer, uint32_t slot) {
        observer_ = observer;
        observerSlot_ = slot;
    }
    const ActivityObserver* activityObserver() const { return observer_; }
    uint32_t activitySlot() const { return observerSlot_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = slabs_->Make<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // The first component that is a T; the answer (none included) is kept per type until the object's
    // components change, so a repeated look-up costs no type check.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(LookUp<T>().first);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Whether any component is a T, one being destroyed included (for walks over every component).
    template <class T>
    bool HasAnyComponent() const {
        const LookUpEntry& e = LookUp<T>();
        return e.first || e.anyGoing;
    }
    // The T when exactly one component is a T and none is being destroyed; null otherwise (when there are
    // several, or one is going, walk the components).
    template <class T>
    T* SoleComponent() const {
        const LookUpEntry& e = LookUp<T>();
        return e.first && !e.several && !e.anyGoing ? static_cast<T*>(e.first) : nullptr;
    }
    // Appends the components that are a T, in order.
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        const LookUpEntry& e = LookUp<T>();
        if (!e.first) return;
        if (!e.several) {
            out.push_back(static_cast<T*>(e.first));
            return;
        }
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
    }
    // Depth-first, this object first; inactive descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<SlabPtr<Component>>& components() const { return components_; }

    // A key per component type, for look-ups by type.
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

private:
    struct LookUpEntry {
        const void* type;
        void* first;    // the first T (as T*) not being destroyed, or null
        bool several;   // more than one such component is a T
        bool anyGoing;  // some T is being destroyed (it stays in the list until the end of the frame)
    };
    template <class T>
    const LookUpEntry& LookUp() const {
        const void* key = TypeKey<T>();
        for (const LookUpEntry& e : lookUps_)
            if (e.type == key) return e;
        LookUpEntry e{key, nullptr, false, false};
        for (auto& c : components_) {
            auto* t = dynamic_cast<T*>(c.get());
            if (!t) continue;
            if (c->pendingDestroy_)
                e.anyGoing = true;
            else if (e.first)
                e.several = true;
            else
                e.first = t;
        }
        lookUps_.push_back(e);
        return lookUps_.back();
    }
    // The components changed (one added, or one going): every kept answer is dropped.
    void ComponentsChanged() {
        lookUps_.clear();
        firstComponent_ = components_.empty() ? nullptr : components_.front().get();
        severalComponents_ = components_.size() > 1;
    }
    // The components in order, for the show and hide walks (hooks may add some on the way).
    size_t componentCount() const {
        return severalComponents_ ? components_.size() : firstComponent_ ? 1 : 0;
    }
    Component& componentAt(size_t i) const { return i == 0 ? *firstComponent_ : *components_[i]; }

    friend class World;
    friend class Transform;
    friend class Component;
    friend class PhysicsWorld;
    friend class Collider2D;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        AppendComponents(out);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    void Attach(SlabPtr<Component> component);
    void RefreshHierarchyActive();  // after re-parenting
    void NotifyActivity() {
        if (observer_) observer_->OnActivityChanged(*this, observerSlot_);
    }

    // What showing or hiding reads (the world, the observer, the flags, the first component, whether
    // there are children and the parent) and what each physics step reads with the flags and the parent
    // for every collider (the layer, the body) come first, in the object's first cache line (the object
    // is aligned to one), so that a pooled object shown or put away costs one line of its own here.
    World* world_;
    ActivityObserver* observer_ = nullptr;
    Rigidbody2D* body_ = nullptr;  // the first registered body among the components; kept by the physics
    Component* firstComponent_ = nullptr;  // components_ front, read here instead of the list's own memory
    uint32_t observerSlot_ = 0;
    uint8_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dormant_ = false;  // built inside a construction scope; hooks wait for its end
    bool pendingDestroy_ = false;
    bool destroyHooksRun_ = false;  // the end of the frame has run its OnDisable and OnDestroy
    bool persistent_ = false;
    bool severalComponents_ = false;  // more than the first: the walks read components_ itself
    bool hasChildren_ = false;        // the transform's children are not empty (kept by the transform)
    Transform transform_;
    int instanceId_;
    SlabStore* slabs_;  // the world's: its components are made there, beside the others of their kind
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<SlabPtr<Component>> components_;
    mutable std::vector<LookUpEntry> lookUps_;
    LifeToken life_;
};

}  // namespace rg
