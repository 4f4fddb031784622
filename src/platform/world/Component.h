#pragma once
#include <cstdint>
#include <memory>

#include "platform/routine/Routine.h"
#include "platform/world/LifePool.h"
#include "platform/world/Ref.h"

namespace rg {

class GameObject;
class Transform;
class World;
class Collider2D;

// Behaviour attached to a GameObject. The world calls the hooks below in its frame order (see World).
class Component {
public:
    Component() : life_(LifePool::MakePending()) {}  // beside the lives of its kind in its world
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    const LifeToken& life() const { return life_; }
    // Destroy has been called on it or on its object: what its life token says while the world runs, read
    // from its own first cache line.
    bool destroyed() const { return pendingDestroy_ || objectGoing_; }

    // Runs `routine` at once up to its first wait; it resumes after Update of later frames. Refused (and
    // logged) when the object is inactive or the component is being destroyed. Stopped when the object
    // is deactivated or destroyed, or the component destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    // An Update with nothing to do for a while leaves the frame's visits: after SleepUpdate the world stops
    // calling it until WakeUpdate, which puts it back in creation order (still this frame when the visit has
    // not reached it yet). Meant for an Update that would return at once until something wakes it (a pool
    // with no timed returns, an effect not playing), so that many idle ones cost nothing per frame.
    void SleepUpdate() { sleeping_ |= kUpdateHook; }
    void WakeUpdate();

private:
    friend class GameObject;
    friend class World;
    enum Hook : unsigned char { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

    // The per-frame hooks. Overrides may be public; these empty defaults are private so no override can
    // chain to them: reaching one tells the world that this component has no such hook, and it stops
    // visiting it for that hook (most components have none, and pools hold many components).
    virtual void Update() { noHooks_ |= kUpdateHook; }
    virtual void FixedUpdate() { noHooks_ |= kFixedUpdateHook; }
    virtual void LateUpdate() { noHooks_ |= kLateUpdateHook; }

    // What a hook visit reads comes first, next to the vtable pointer, so that a visit reads one line.
    uint64_t seq_ = 0;   // creation order in the world: the order the hooks run in
    bool live_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool pendingDestroy_ = false;
    bool objectGoing_ = false;  // its object is being destroyed
    unsigned char noHooks_ = 0;
    unsigned char sleeping_ = 0;  // per hook: left the visits until woken
    unsigned char listed_ = 0;    // per hook: in the world's list (or waiting to be merged into it)
    bool enabled_ = true;
    bool awoken_ = false;
    bool startQueued_ = false;
    bool destroyHookRun_ = false;
    bool ranRoutines_ = false;  // it started a routine once (only then may it own any)
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here so that the many look-ups stay inline
    World* world_ = nullptr;
    LifeToken life_;
};

}  // namespace rg
