/*
 * Registers the barrier with its world's UiSystem when enabled and removes it when disabled.
 */
#include "platform/ui/Barrier.h"

#include "platform/ui/UiSystem.h"

namespace rg {

void Barrier::OnEnable() {
    UiSystem::Of(world()).AddBarrier(this);
}

void Barrier::OnDisable() {
    UiSystem::Of(world()).RemoveBarrier(this);
}

}  // namespace rg
