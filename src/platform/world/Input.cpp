/*
 * Buffers posted events until Dispatch hands them out. Keys are applied first, so the key queries
 * are current when pointer handlers run. Each pointer event then walks the handlers from the
 * highest priority down until one consumes it.
 */
#include "platform/world/Input.h"

#include <algorithm>

namespace rg {

void Input::AddHandler(PointerHandler* handler, int priority) {
    // Adding a registered handler again changes its priority instead of listing it twice.
    RemoveHandler(handler);
    // The strict comparison puts a newcomer behind its equals: a 5 added to 10, 5, 1 lands before
    // the 1.
    auto at = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Entry& e) { return e.priority < priority; });
    handlers_.insert(at, {handler, priority});
}

void Input::RemoveHandler(PointerHandler* handler) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [&](const Entry& e) { return e.handler == handler; }),
                    handlers_.end());
}

bool Input::GetKeyDown(const std::string& key) const {
    return std::find(downThisFrame_.begin(), downThisFrame_.end(), key) != downThisFrame_.end();
}
bool Input::GetKeyUp(const std::string& key) const {
    return std::find(upThisFrame_.begin(), upThisFrame_.end(), key) != upThisFrame_.end();
}
bool Input::GetKey(const std::string& key) const {
    return std::find(held_.begin(), held_.end(), key) != held_.end();
}

void Input::Dispatch() {
    downThisFrame_.clear();
    upThisFrame_.clear();
    for (const KeyEvent& k : pendingKeys_) {
        if (k.down) {
            downThisFrame_.push_back(k.key);
            if (!GetKey(k.key)) held_.push_back(k.key);
        } else {
            upThisFrame_.push_back(k.key);
            held_.erase(std::remove(held_.begin(), held_.end(), k.key), held_.end());
        }
    }
    pendingKeys_.clear();
    // Events a handler posts go to the emptied pending list and wait for the next Dispatch, so
    // posting cannot disturb the loop.
    pointers_.swap(pendingPointers_);
    pendingPointers_.clear();
    for (const PointerEvent& e : pointers_) {
        pointerPosition_ = e.position;
        pointerDown_ = e.type != PointerEvent::Type::Up;
        // A handler may add or remove handlers while it runs: walk a copy.
        auto snapshot = handlers_;
        for (const Entry& h : snapshot) {
            // A handler removed earlier in this walk may already be destroyed, so it must not be
            // called.
            bool stillThere = std::any_of(handlers_.begin(), handlers_.end(),
                                          [&](const Entry& x) { return x.handler == h.handler; });
            if (stillThere && h.handler->HandlePointer(e)) break;
        }
    }
    pointers_.clear();
}

}  // namespace rg
