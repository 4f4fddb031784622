#pragma once

namespace rg {

class World;

// The device's vibrator: vibrates for that many milliseconds (a device without one does nothing).
class Vibration {
public:
    static void Vibrate(long milliseconds);
    static void Vibrate(World& world, long milliseconds);
};

}  // namespace rg
