/*
 * Turns touches into an input vector and moves the handle to match. Input events and UI pointer
 * calls both end in the same virtual operations, so a subclass that overrides those changes both
 * routes. The event route also remembers which finger pressed and declines drags and releases from
 * others.
 */
#include "platform/ui/Joystick.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

Joystick::~Joystick() {
    // The input system holds a plain pointer to this handler, so it must be taken out before the
    // object goes; after OnDisable the field is null and nothing is left to remove.
    if (registeredIn_) registeredIn_->RemoveHandler(this);
}

void Joystick::OnEnable() {
    registeredIn_ = &world().input();
    registeredIn_->AddHandler(this, kPriority);
}

void Joystick::OnDisable() {
    if (registeredIn_) registeredIn_->RemoveHandler(this);
    registeredIn_ = nullptr;
    heldPointer_ = -1;
}

void Joystick::SetStateClick(bool state) {
    receivesTouches_ = state;
    // Forgetting the finger means that, once touches are allowed again, event drags are ignored
    // until a new press.
    if (!state) heldPointer_ = -1;
    for (const Ref<RectTransform>& part : {background, handle})
        if (RectTransform* r = part.get())
            for (Graphic* g : r->gameObject().GetComponents<Graphic>())
                g->raycastTarget = state;
}

void Joystick::OnPointerDown(Vec2 screenPosition) {
    OnDrag(screenPosition);
}

void Joystick::OnDrag(Vec2 screenPosition) {
    RectTransform* bg = background.get();
    if (!bg) return;
    UiRect area = bg->screenRect();
    Vec2 radius = area.size() / 2;
    // An empty background has no radius to divide by, so the last input stays.
    if (radius.x <= 0 || radius.y <= 0) return;
    Vec2 centre = area.center();
    Vec2 v{(screenPosition.x - centre.x) / radius.x, (screenPosition.y - centre.y) / radius.y};
    // The locked axis is dropped before the length is taken, so it cannot lift a drag out of the
    // dead zone or shorten the other axis.
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    float length = v.Length();
    if (length > deadZone) {
        // With radius 100, a drag 50 to the right gives 0.5, and one of 200 gives 2, cut back to 1
        // with its direction kept.
        if (length > 1) v = v / length;
    } else {
        v = {};
    }
    input_ = v;
    if (RectTransform* h = handle.get()) {
        // The input came from screen pixels, but the handle is placed in canvas units, hence the
        // unscaled size here.
        Vec2 canvasRadius = bg->size() / 2;
        h->SetAnchoredPosition(
            {input_.x * canvasRadius.x * handleRange, input_.y * canvasRadius.y * handleRange});
    }
}

void Joystick::OnPointerUp() {
    input_ = {};
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition({});
}

bool Joystick::Takes(Vec2 screenPosition) const {
    if (!receivesTouches_ || !isActiveAndEnabled()) return false;
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    // Without a rectangle of its own, or outside a canvas, the stick accepts a press anywhere.
    return !own || !own->canvas() || own->ContainsScreenPoint(screenPosition);
}

bool Joystick::HandlePointer(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down:
            if (!Takes(e.position)) return false;
            heldPointer_ = e.pointerId;
            OnPointerDown(e.position);
            return true;
        case PointerEvent::Type::Drag:
            if (heldPointer_ != e.pointerId || !receivesTouches_) return false;
            OnDrag(e.position);
            return true;
        case PointerEvent::Type::Up:
            if (heldPointer_ != e.pointerId || !receivesTouches_) return false;
            heldPointer_ = -1;
            OnPointerUp();
            return true;
    }
    return false;
}

void Joystick::PointerDown(const UiPointer& p) {
    if (receivesTouches_) OnPointerDown(p.position);
}

void Joystick::PointerDrag(const UiPointer& p) {
    if (receivesTouches_) OnDrag(p.position);
}

void Joystick::PointerUp(const UiPointer&) {
    if (receivesTouches_) OnPointerUp();
}

}  // namespace rg
