#pragma once
#include "platform/world/Ref.h"
#include "platform/world/World.h"

namespace rg {

// The class-wide `Instance` that a few components keep of their own (the sound manager, some pools):
// set when one is created, cleared when that one is destroyed. Kept per world.
template <class T>
struct ClassInstance {
    static T* Get() {
        World* world = World::Current();
        return world ? world->Static<Slot>().instance.get() : nullptr;
    }
    static void Set(T* instance) { instance->world().template Static<Slot>().instance = instance; }
    static void Clear(T* instance) {
        auto& slot = instance->world().template Static<Slot>();
        if (slot.instance.get() == instance) slot.instance.reset();
    }

private:
    struct Slot {
        Ref<T> instance;
    };
};

}  // namespace rg
