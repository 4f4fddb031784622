#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/random/Random.h"
#include "platform/world/Clock.h"
#include "platform/world/FrameAnimator.h"
#include "platform/world/FrameTimeLog.h"
#include "platform/world/GameObject.h"
#include "platform/world/Input.h"
#include "platform/world/SlabStore.h"
#include "platform/world/Template.h"
#include "platform/world/WallClock.h"

namespace rg {

class RoutineScheduler;
class TweenEngine;
class PhysicsWorld;
class SkeletonSystem;
class AssetRegistry;
class SettingsStore;

// Owns every GameObject and runs the frame. One world per game instance; tests make one per test.
//
// Frame order of Step(realDt):
//   1. input events (UI first, then the joystick)
//   2. fixed steps for the scaled time accumulated: FixedUpdate, bodies, trigger callbacks, fixed waits
//   3. Start of the components not yet started, then Update
//   4. routines waiting for the next frame, for seconds or for a condition
//   5. the animators (FrameAnimator), then tweens (scaled and unscaled)
//   6. skeleton animation states
//   7. LateUpdate
//   8. deferred destruction
//   9. a share of the particle effects count the frames they still owe before the frame-time log forgets
class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that single-instance access and class-wide state resolve against. A new world makes
    // itself current; Step makes its world current.
    static World* Current();
    void MakeCurrent();

    // An empty object. Outside a construction scope it is live at once and AddComponent runs the hooks.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, Vec3 position, Vec3 eulerAngles,
                            Transform* parent = nullptr);
    // Objects created between Begin and End wait for End, which runs their Awake and OnEnable (scene
    // load order: every Awake and OnEnable before any Start). Scopes nest.
    void BeginConstruction();
    void EndConstruction();

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys every object not marked persistent (a scene reload).
    void ResetScene();

    void Step(float realDt);
    void SetApplicationPause(bool paused);
    void Quit();

    // Animators are stepped in the order they were added; adding one already in, or removing one not
    // in, does nothing. Removing is safe while the animators step; one added then waits for the next frame.
    void AddAnimator(FrameAnimator& animator);
    void RemoveAnimator(FrameAnimator& animator);

    Clock& time() { return clock_; }
    const Clock& time() const { return clock_; }
    const FrameTimeLog& frameTimes() const { return frameTimes_; }
    // The latest tick of frameTimes() whose time an Update of `c` would have had by now: the frame's own
    // once the Update visits have passed `c` (they go in creation order), the one before while a visit
    // that would call it is still to come. For components that add up frame times without an Update.
    int64_t UpdateTickSeen(const Component& c) const;
    Random& random() { return random_; }
    WallClock& wallClock() { return wallClock_; }
    Input& input() { return input_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenEngine& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    SkeletonSystem& skeletons() { return *skeletons_; }
    AssetRegistry& assets() { return *assets_; }
    SettingsStore& store() { return *store_; }
    void SetStore(std::unique_ptr<SettingsStore> store);

    // Screen size in pixels (the front end sets it; the headless default is 1920 x 1080).
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) {
        screenSize_ = size;
        LayoutChanged();
    }

    // Grows with every change that may move a UI rectangle's size or the canvas it belongs to: a parent
    // changed, a component added, enabled, disabled or removed, the screen resized, and the UI's own layout
    // changes. What is derived from the hierarchy is kept while it stays the same.
    uint64_t layoutVersion() const { return layoutVersion_; }
    void LayoutChanged() { ++layoutVersion_; }

    GameObject* Find(std::string_view name) const;
    // Every component that is a T, object by object in creation order, and in order on each object. The
    // world keeps a list per type asked for (kept up to date as components come and go), so a search
    // visits only the components of that type.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : TypeList(GameObject::TypeKey<T>(), &IsA<T>))
            if (Findable(*c, includeInactive)) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : TypeList(GameObject::TypeKey<T>(), &IsA<T>))
            if (Findable(*c, includeInactive)) return dynamic_cast<T*>(c);
        return nullptr;
    }

    // Class-wide state that lives as long as this world, so that no state outlives it or leaks between
    // worlds.
    template <class T>
    T& Static() {
        size_t index = StaticIndex<T>();
        if (statics_.size() <= index) statics_.resize(index + 1);
        if (!statics_[index]) statics_[index] = std::make_shared<T>();
        return *static_cast<T*>(statics_[index].get());
    }
    // The same state for readers that must not change the world (drawing); null when none was made yet.
    template <class T>
    const T* FindStatic() const {
        size_t index = StaticIndex<T>();
        return index < statics_.size() ? static_cast<const T*>(statics_[index].get()) : nullptr;
    }

    size_t objectCount() const { return objects_.size(); }
    // Every object the world holds, inactive and not yet removed ones included (for tools that count).
    template <class F>
    void ForEachObject(F&& visit) const {
        for (const auto& o : objects_)
            visit(static_cast<const GameObject&>(*o));
    }
    bool shuttingDown() const { return shuttingDown_; }

private:
    friend class GameObject;
    friend class Component;

    static size_t NextStaticIndex();
    template <class T>
    static bool IsA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    struct TypeIndex {
        const void* type;
        bool (*isA)(const Component*);
        std::vector<Component*> members;  // by object creation, then by place on the object
    };
    // The list of the type, made on first use from every component.
    const std::vector<Component*>& TypeList(const void* type, bool (*isA)(const Component*)) const;
    static bool Findable(const Component& c, bool includeInactive) {
        const GameObject& o = c.gameObject();
        return !c.pendingDestroy_ && !o.pendingDestroy_ && !o.dormant_ &&
               (includeInactive || o.activeInHierarchy());
    }
    template <class T>
    static size_t StaticIndex() {
        static const size_t index = NextStaticIndex();
        return index;
    }

    void Register(SlabPtr<GameObject> owned);
    void Activate(GameObject& object);    // became active in the hierarchy
    void Deactivate(GameObject& object);  // stopped being active in the hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AwakeComponent(Component& c);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void RunOnDestroy(Component& c);
    void StopRoutinesOf(const Component& c);
    void MarkDestroyed(GameObject& object);
    void FlushDestroyed();
    void DestroyComponentNow(Component& c, std::vector<SlabPtr<Component>>& doomed);
    void DestroyTreeNow(GameObject& object);
    bool QueueStragglers();
    template <class F>
    void ForEachLive(int hookIndex, F&& hook);
    void StepAnimators(float scaledDt);
    void CountParticleEffects();
    void ListForHooks(Component& c);
    void MergeHookAdds(int hookIndex);
    void Track(Component* c);
    template <class P>
    void Untrack(P&& gone);

    enum class FramePhase : unsigned char { kBeforeUpdate, kUpdate, kAfterUpdate };

    // First, so that it goes last: everything below may hold what was made in it.
    SlabStore slabs_;
    Clock clock_;
    FrameTimeLog frameTimes_;
    FramePhase phase_ = FramePhase::kAfterUpdate;
    Random random_;
    WallClock wallClock_;
    Input input_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SkeletonSystem> skeletons_;
    std::unique_ptr<AssetRegistry> assets_;
    std::unique_ptr<SettingsStore> store_;

    std::vector<SlabPtr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;        // creation order; hooks run in this order
    // Per frame hook, the enabled components of active objects that may have it, in creation order (see
    // Component::Hook); those that stopped being enabled are dropped by the next visit. A component enabled
    // since waits in hookAdds_ until the next visit merges it in, or, when enabled during a visit of that
    // hook further on in creation order, in hookUpcoming_ (a heap by creation order) to be visited in turn.
    // Each entry keeps its component's place in creation order, so that merging and ordering read the lists
    // alone and not the components all over the heap.
    struct HookEntry {
        uint64_t seq;
        Component* c;
    };
    std::vector<HookEntry> hookUsers_[3];
    std::vector<HookEntry> hookAdds_[3];
    std::vector<HookEntry> hookUpcoming_;
    std::vector<HookEntry> hookScratch_;
    int visitingHook_ = -1;
    uint64_t visitingSeq_ = 0;
    uint64_t nextComponentSeq_ = 1;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::shared_ptr<void>> statics_;
    mutable std::vector<TypeIndex> typeIndexes_;
    Vec2 screenSize_{1920, 1080};
    int nextInstanceId_ = 1;
    uint64_t layoutVersion_ = 1;
    int construction_ = 0;
    std::vector<FrameAnimator*> animators_;  // removed ones leave a null until the step closes the gap
    bool animatorGaps_ = false;
    size_t effectTurn_ = 0;                    // the next particle effect CountParticleEffects asks
    std::vector<GameObject*> dormantObjects_;  // made inside the open construction scope, in creation order
    bool shuttingDown_ = false;
};

}  // namespace rg
