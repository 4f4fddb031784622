/*
 * Delivers game events to registered callbacks through one bus per world. The static calls fetch
 * that bus with Instance, which makes it on first use, and pass on to Register, Remove and Post;
 * with no world, or one that is shutting down, they do nothing. A component that registers must
 * remove an equal callback before it is destroyed, since the callback holds a plain pointer to it.
 */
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
    // A second bus destroys its whole game object and leaves the first one in charge.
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
    // A discarded duplicate is not the instance, so its destruction must not clear the slot.
    if (state.instance.get() == this) state.instance.reset();
}

void EventDispatcher::Register(EventID id, EventCallback callback) {
    _listeners[id].push_back(std::make_shared<const EventCallback>(std::move(callback)));
}

void EventDispatcher::Remove(EventID id, const EventCallback& callback) {
    auto it = _listeners.find(id);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    // The search runs from the back, so the newest equal registration goes first, one per call.
    // For A, B, A it finds the third entry, and next(last).base() turns that reverse iterator into
    // the forward one erase needs.
    auto last = std::find_if(list.rbegin(), list.rend(), [&](const auto& cb) { return *cb == callback; });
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
    // The snapshot buffers are kept per nesting depth and reused, so a post does not allocate.
    if (snapshots_.size() <= postDepth_) snapshots_.resize(postDepth_ + 1);
    // An outermost post uses buffer 0 and a post made by one of its listeners buffer 1, so the
    // inner one cannot overwrite the list being walked.
    snapshots_[postDepth_].assign(it->second.begin(), it->second.end());
    const size_t depth = postDepth_++;
    for (size_t i = 0; i < snapshots_[depth].size(); ++i) {
        std::shared_ptr<const EventCallback> cb =
            snapshots_[depth][i];  // a nested post may grow the outer list
        (*cb)(param);
    }
    --postDepth_;
    // Drops the shared callbacks but keeps the vector's capacity for the next post.
    snapshots_[depth].clear();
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
