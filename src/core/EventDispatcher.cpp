#include "core/EventDispatcher.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace rg {

namespace {
struct BusState {
    Ref<EventDispatcher> instance;
};
}  // namespace

EventDispatcher* EventDispatcher::Instance() {
    World* world = World::Current();
    if (!world || world->shuttingDown()) return nullptr;
    BusState& state = world->Static<BusState>();
    if (!state.instance) {
        GameObject* o = world->CreateObject("EventDispatcher");
        o->AddComponent<EventDispatcher>();  // its Awake makes it the Instance
    }
    return state.instance.get();
}

void EventDispatcher::Awake() {
    BusState& state = world().Static<BusState>();
    if (state.instance && state.instance.get() != this) {
        Log::Message("An instance of EventDispatcher already exist : {}, {}",
                     state.instance->gameObject().name(), gameObject().name());
        world().Destroy(&gameObject());
        return;
    }
    state.instance = this;
}

void EventDispatcher::OnDestroy() {
    BusState& state = world().Static<BusState>();
    if (state.instance.get() == this) state.instance.reset();
}

void EventDispatcher::Register(EventID id, EventCallback callback) {
    _listeners[id].push_back(std::move(callback));
}

void EventDispatcher::Remove(EventID id, const EventCallback& callback) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    if (last == list.rend()) return;
    list.erase(std::next(last).base());
    if (list.empty()) _listeners.erase(it);
}

void EventDispatcher::Post(EventID id, const std::any& param) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    if (it->second.empty()) {
        _listeners.erase(it);
        return;
    }
    // Listeners may register or remove while the post runs; the post goes to those present at its start.
    std::vector<EventCallback> snapshot = it->second;
    for (const EventCallback& cb : snapshot)
        cb(param);
}

size_t EventDispatcher::ListenerCount(EventID id) const {
    auto it = _listeners.find(id);
    return it == _listeners.end() ? 0 : it->second.size();
}

void EventDispatcher::RegisterListener(const void*, EventID id, EventCallback callback) {
    if (EventDispatcher* bus = Instance()) bus->Register(id, std::move(callback));
}

void EventDispatcher::RemoveListener(const void*, EventID id, const EventCallback& callback) {
    if (EventDispatcher* bus = Instance()) bus->Remove(id, callback);
}

void EventDispatcher::PostEvent(const void*, EventID id) {
    if (EventDispatcher* bus = Instance()) bus->Post(id, std::any());
}

void EventDispatcher::PostEvent(const void*, EventID id, const std::any& param) {
    if (EventDispatcher* bus = Instance()) bus->Post(id, param);
}

void EventDispatcher::ClearAllListener() {
    if (EventDispatcher* bus = Instance()) bus->_listeners.clear();
}

}  // namespace rg
