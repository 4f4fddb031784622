#pragma once
#include <string>

namespace rg {

// What every bullet kind authors, the enemies' included: how fast it flies and which way along its right
// axis. A bullet points at its definition and keeps only what changes in flight.
struct BulletDef {
    std::string name;
    float speedMove = 0;  // world units per second
    int dirBullet = 1;    // +1 or -1: the sign of the flight along the bullet's right axis
    float hitOffset = 0;  // authored; no behaviour reads it
};

}  // namespace rg
