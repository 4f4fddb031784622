/*
 * Turns raw pointer events into presses held by UI components. A down event asks the UiSystem what
 * lies under it, records a press and calls PointerDown. Drags and the release then find that press
 * by pointer id, and Release drops it before telling the target. Bind has to run first, because
 * event handling reads ui_.
 */
#include "platform/ui/UiInput.h"

#include "platform/ui/UiSystem.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

UiInput::~UiInput() {
    if (world_) world_->input().RemoveHandler(this);
}

void UiInput::Bind(World& world, UiSystem& ui) {
    world_ = &world;
    ui_ = &ui;
    world.input().AddHandler(this, kPriority);
}

Component* UiInput::TargetFor(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (!t->gameObject().HasAnyComponent<UiPointerTarget>()) continue;  // the object keeps the answer
        // A disabled target is passed over and the climb goes on, so the touch can reach an
        // enabled one higher up.
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<UiPointerTarget*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    }
    return nullptr;
}

UiInput::Press* UiInput::Find(int pointerId) {
    for (Press& p : presses_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

// Null also for a press held without a target, or one whose target is gone.
Component* UiInput::owner(int pointerId) const {
    for (const Press& p : presses_)
        if (p.pointerId == pointerId) return p.target.get();
    return nullptr;
}

void UiInput::Release(Press& press, bool mayClick) {
    Component* target = press.target.get();
    // Copy out first: a listener may press or release again, which changes the list.
    Press done = press;
    // Dropped before PointerUp runs, so owner() no longer reports the pointer there. The copied id
    // is compared because erasing shifts what `press` refers to.
    std::erase_if(presses_, [&](const Press& p) { return p.pointerId == done.pointerId; });
    if (!target) return;
    auto* t = dynamic_cast<UiPointerTarget*>(target);
    t->PointerUp(done.pointer);
    // PointerUp may have destroyed the target or raised a barrier; either one cancels the click.
    if (!mayClick || !done.target || ui_->barrierActive()) return;
    if (TargetFor(ui_->Raycast(done.pointer.position)) == target) t->PointerClick(done.pointer);
}

bool UiInput::HandlePointer(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down: {
            if (Press* old = Find(e.pointerId)) Release(*old, false);  // its release never came
            bool barrier = ui_->barrierActive();
            GameObject* hit = barrier ? nullptr : ui_->Raycast(e.position);
            if (!barrier && !hit) return false;
            Press press;
            press.pointerId = e.pointerId;
            press.pointer = {e.pointerId, e.position, e.position, {}};
            // Under a barrier the press is recorded with no target, so its drags and release are
            // consumed too, even if the barrier has gone by then.
            press.target = barrier ? nullptr : TargetFor(hit);
            presses_.push_back(press);
            if (Component* target = press.target.get())
                dynamic_cast<UiPointerTarget*>(target)->PointerDown(press.pointer);
            return true;
        }
        case PointerEvent::Type::Drag: {
            Press* p = Find(e.pointerId);
            if (!p) return false;
            // Taken before position is overwritten: moving from x = 100 to 130 gives a delta of
            // 30.
            p->pointer.delta = e.position - p->pointer.position;
            p->pointer.position = e.position;
            if (Component* target = p->target.get()) {
                // A copy, since the handler may change presses_ and leave `p` dangling.
                UiPointer pointer = p->pointer;
                dynamic_cast<UiPointerTarget*>(target)->PointerDrag(pointer);
            }
            return true;
        }
        case PointerEvent::Type::Up: {
            Press* p = Find(e.pointerId);
            if (!p) return false;
            p->pointer.delta = e.position - p->pointer.position;
            p->pointer.position = e.position;
            Release(*p, true);
            return true;
        }
    }
    return false;
}

}  // namespace rg
