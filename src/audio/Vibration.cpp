/*
 * Passes vibration requests to the world's vibrator service; without a world argument it uses the
 * current world, or does nothing if none exists.
 */
#include "audio/Vibration.h"

#include "platform/services/Services.h"
#include "platform/services/Vibrator.h"
#include "platform/world/World.h"

namespace rg {

void Vibration::Vibrate(long milliseconds) {
    if (World* world = World::Current()) Vibrate(*world, milliseconds);
}

void Vibration::Vibrate(World& world, long milliseconds) {
    Services::Of(world).vibrator().Vibrate(milliseconds);
}

}  // namespace rg
