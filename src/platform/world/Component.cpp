/*
 * Switches a component on and off, returns it to the Update visits and guards its routines. The
 * component holds the flags, while the world runs the hooks and its scheduler owns the routines.
 * Most calls therefore first check that the component is attached to an object.
 */
#include "platform/world/Component.h"

#include "platform/log/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

Component::~Component() {
    life_->alive = false;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !pendingDestroy_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) world().LayoutChanged();
    // Here only the flag changes: OnEnable or OnDisable does not run from this call.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || gameObject_->dormant_ || pendingDestroy_) return;
    if (enabled)
        world().EnableComponent(*this);
    else
        world().DisableComponent(*this);
}

void Component::WakeUpdate() {
    if (!(sleeping_ & kUpdateHook)) return;
    sleeping_ &= static_cast<unsigned char>(~kUpdateHook);
    // A component that is not live only loses its sleeping bit and is not listed from here.
    if (live_ && gameObject_) world().ListForHooks(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || world().shuttingDown()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!",
                   gameObject_ ? gameObject_->name() : std::string("?"));
        return {};
    }
    if (pendingDestroy_) {  // its own OnDisable or OnDestroy at the end of the frame: it would outlive it
        Log::Error("Coroutine couldn't be started because a component of '{}' is being destroyed!",
                   gameObject_->name());
        return {};
    }
    // Set before Start, which runs the routine up to its first wait, so code in that stretch
    // already sees the flag.
    ranRoutines_ = true;
    return world().routines().Start(this, std::move(routine));
}

// The caller's handle ends up empty even when there was nothing to stop.
void Component::StopRoutine(RoutineHandle& handle) {
    if (handle && gameObject_) world().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    if (gameObject_) world().routines().StopAll(this);
}

}  // namespace rg
