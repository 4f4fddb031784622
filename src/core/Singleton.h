#pragma once
#include <string>
#include <type_traits>

#include "platform/assets/AssetRegistry.h"
#include "platform/log/Log.h"
#include "platform/world/GameObject.h"
#include "platform/world/TypeName.h"
#include "platform/world/World.h"

namespace rg {

// Marks a manager type whose instance, when the scene has none, is made from the resource of this name:
// declare `static constexpr const char* kResourceName = "...";` in the manager.
template <class T, class = void>
struct SingletonResource {
    static const char* Name() { return ""; }
};
template <class T>
struct SingletonResource<T, std::void_t<decltype(T::kResourceName)>> {
    static const char* Name() { return T::kResourceName; }
};

// Scene-wide single-instance access for the managers: `GameManager::Instance()`. The class-wide state
// (instance, looked up, destroyed) lives in the current world, never across worlds.
template <class T>
class Singleton : public Component {
public:
    // Scene setting: the instance survives scene reloads.
    bool Persistent = false;

    static T* Instance() {
        World* world = World::Current();
        if (!world || world->shuttingDown()) return nullptr;
        State& s = world->Static<State>();
        if (s.Instantiated && s._instance) return s._instance.get();
        if (s.Destroyed) return nullptr;
        return Lookup(*world, s);
    }
    // True once the instance exists (without creating it).
    static bool HasInstance() {
        World* world = World::Current();
        return world && world->Static<State>()._instance;
    }

    // When the engine creates a manager.
    void Awake() override {
        State& s = world().template Static<State>();
        if (!s._instance) {
            if (Persistent) {
                Lookup(world(), s);
                gameObject().SetPersistent(true);
            }
        } else {
            if (Persistent) gameObject().SetPersistent(true);
            if (s._instance.get() != static_cast<T*>(this)) world().Destroy(&gameObject());
        }
        if (!gameObject().destroyed()) OnSingletonAwake();
    }
    void OnDestroy() override {
        State& s = world().template Static<State>();
        // The handle already reads empty here; the identity is kept apart for this check.
        if (s.identity == static_cast<T*>(this)) {
            s.Destroyed = true;
            s.identity = nullptr;
        }
        OnSingletonDestroy();
    }

protected:
    // The manager's own creation and destruction hooks (Awake and OnDestroy belong to the access rules).
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}

private:
    struct State {
        Ref<T> _instance;
        const T* identity = nullptr;
        bool Instantiated = false;
        bool Destroyed = false;
    };

    static T* Lookup(World& world, State& s) {
        std::vector<T*> found = world.FindObjectsOfType<T>();
        T* chosen = nullptr;
        if (found.empty()) {
            const std::string resource = SingletonResource<T>::Name();
            if (!resource.empty()) {
                const Template* tmpl = world.assets().LoadResource(resource);
                if (!tmpl) {
                    Log::Error("The resource \"{}\" for the singleton {} could not be loaded", resource,
                               TypeName<T>());
                    return nullptr;
                }
                GameObject* made = world.Instantiate(*tmpl);
                chosen = made ? made->GetComponentInChildren<T>(true) : nullptr;
            } else {
                GameObject* made = world.CreateObject(TypeName<T>());
                chosen = made->AddComponent<T>();
            }
        } else {
            if (found.size() > 1) {
                Log::Warning(
                    "There is more than one instance of Singleton of type \"{}\". Keeping the first one. "
                    "Destroying the others.",
                    TypeName<T>());
                for (size_t i = 1; i < found.size(); ++i)
                    world.Destroy(&found[i]->gameObject());
            }
            chosen = found.front();
        }
        if (!chosen) return nullptr;
        s._instance = chosen;
        s.identity = chosen;
        chosen->gameObject().SetActive(true);
        s.Instantiated = true;
        s.Destroyed = false;
        return chosen;
    }
};

}  // namespace rg
