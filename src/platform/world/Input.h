#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace rg {

// One finger: mouse and touch are the same pointer. Positions are screen pixels with the origin at the
// bottom-left corner, y up, as the game logic expects.
struct PointerEvent {
    enum class Type { Down, Drag, Up };
    Type type = Type::Down;
    int pointerId = 0;
    Vec2 position;
};

struct KeyEvent {
    std::string key;  // "Escape", "F12", "Space", letters as "A".."Z"
    bool down = true;
};

// Receives pointer events in priority order; returning true consumes the event.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlePointer(const PointerEvent& event) = 0;
};

// Sees every event as it is posted (a front end's recorder).
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void Posted(const PointerEvent& e) = 0;
    virtual void Posted(const KeyEvent& e) = 0;
};

// Queues the front end's events and hands them out at the start of the next frame.
class Input {
public:
    void Post(const PointerEvent& e) {
        if (tap_) tap_->Posted(e);
        pendingPointers_.push_back(e);
    }
    void Post(const KeyEvent& e) {
        if (tap_) tap_->Posted(e);
        pendingKeys_.push_back(e);
    }
    // At most one; null removes it.
    void SetTap(InputTap* tap) { tap_ = tap; }

    // Handlers with a higher priority see events first (the UI before the joystick).
    void AddHandler(PointerHandler* handler, int priority);
    void RemoveHandler(PointerHandler* handler);

    // Keys pressed or released during this frame.
    bool GetKeyDown(const std::string& key) const;
    bool GetKeyUp(const std::string& key) const;
    bool GetKey(const std::string& key) const;

    bool pointerDown() const { return pointerDown_; }
    Vec2 pointerPosition() const { return pointerPosition_; }

    void Dispatch();  // called by the world at the start of a frame

private:
    struct Entry {
        PointerHandler* handler;
        int priority;
    };
    std::vector<Entry> handlers_;
    std::vector<PointerEvent> pendingPointers_, pointers_;
    std::vector<KeyEvent> pendingKeys_;
    std::vector<std::string> downThisFrame_, upThisFrame_, held_;
    InputTap* tap_ = nullptr;
    bool pointerDown_ = false;
    Vec2 pointerPosition_;
};

}  // namespace rg
