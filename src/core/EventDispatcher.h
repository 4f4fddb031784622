#pragma once
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/EventID.h"
#include "platform/world/Component.h"

namespace rg {

// One listener callback. Two callbacks are the same when they were made for the same object and method,
// so that a component can remove exactly what it registered.
class EventCallback {
public:
    using Function = std::function<void(const std::any&)>;

    EventCallback() = default;
    EventCallback(const void* owner, const void* key, Function fn) : owner_(owner), fn_(std::move(fn)) {
        std::memcpy(method_.data(), &key, sizeof(key));
    }
    // A member function of `object` taking the optional argument, or nothing.
    template <class T>
    static EventCallback Of(T* object, void (T::*method)(const std::any&)) {
        EventCallback cb;
        cb.owner_ = object;
        static_assert(sizeof(method) <= sizeof(cb.method_));
        std::memcpy(cb.method_.data(), &method, sizeof(method));
        cb.fn_ = [object, method](const std::any& param) { (object->*method)(param); };
        return cb;
    }
    template <class T>
    static EventCallback Of(T* object, void (T::*method)()) {
        EventCallback cb;
        cb.owner_ = object;
        static_assert(sizeof(method) <= sizeof(cb.method_));
        std::memcpy(cb.method_.data(), &method, sizeof(method));
        cb.fn_ = [object, method](const std::any&) { (object->*method)(); };
        return cb;
    }

    bool operator==(const EventCallback& other) const {
        return owner_ == other.owner_ && method_ == other.method_;
    }
    void operator()(const std::any& param) const {
        if (fn_) fn_(param);
    }

private:
    const void* owner_ = nullptr;
    std::array<unsigned char, 16> method_{};
    Function fn_;
};

// The event bus: one scene-wide component whose class-wide Instance receives every call.
class EventDispatcher : public Component {
public:
    // The one bus of the current world. If the scene has none, one is made so that a post never fails.
    static EventDispatcher* Instance();

    static void RegisterListener(const void* listener, EventID id, EventCallback callback);
    static void RemoveListener(const void* listener, EventID id, const EventCallback& callback);
    static void PostEvent(const void* sender, EventID id);
    static void PostEvent(const void* listener, EventID id, const std::any& param);
    static void ClearAllListener();

    void Awake() override;
    void OnDestroy() override;

    size_t ListenerCount(EventID id) const;
    bool HasEntry(EventID id) const { return _listeners.count(id) > 0; }

private:
    void Register(EventID id, EventCallback callback);
    void Remove(EventID id, const EventCallback& callback);
    void Post(EventID id, const std::any& param);

    // Shared so that a post can take a snapshot of the list without copying the callbacks themselves.
    std::map<EventID, std::vector<std::shared_ptr<const EventCallback>>> _listeners;
    // Snapshot buffers, one per nesting depth of posts, reused so that posting does not allocate.
    std::vector<std::vector<std::shared_ptr<const EventCallback>>> snapshots_;
    size_t postDepth_ = 0;
};

}  // namespace rg
