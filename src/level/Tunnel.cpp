/*
 * Picks a tunnel's length around the coming checkpoint gate, places it beyond the right border and
 * scrolls it left with the scenery until it has left the screen. SetInitData activates the object
 * and Update deactivates it, so one object can serve many passes. The world positions of the ends
 * follow the moving centre through offsets that SetGatePos derives from the length.
 */
#include "level/Tunnel.h"

#include "core/Common.h"
#include "core/GameManager.h"
#include "level/ParallaxManager.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace rg {

void Tunnel::Start() {
    if (!parallaxMg) parallaxMg = ParallaxManager::Instance();
}

void Tunnel::SetInitData(float remaining, bool isLastCheckpoint, float next) {
    Random& rng = world().random();
    const float clearance = def->beforeAfterCheckpointDis;
    // With the default clearance 8 and minimum 12, remaining 40 and next 60 give a length from 12
    // to 32 when ending before the gate, or from 48 to 78 when passing it. Neither range lets the
    // exit come within 8 of the gate's distance. The last checkpoint always takes the first.
    if (isLastCheckpoint || rng.Range(0, 2) == 0)
        tunelLength = rng.Range(def->minLength, remaining - clearance);  // ends before the gate
    else
        tunelLength =
            rng.Range(remaining + clearance, remaining + clearance + 0.5f * next);  // reaches past it
    SetLengthSpritePart();
    SetGatePos();
    Vec3 p = transform().position();
    // Half the length is added because the position is the centre; the entrance thus starts at the
    // same x for any length.
    transform().SetPosition({def->offsetBorderX + Common::RightBorderX + tunelLength / 2, p.y, 0});
    Log::Message("Appear = {}, {}, {} LEngth = {}", transform().position().x, transform().position().y,
                 transform().position().z, tunelLength);
    gameObject().SetActive(true);
}

void Tunnel::SetGatePos() {
    // The tunnel moves left, so its left end reaches the train first and is the entrance.
    entranceX = -tunelLength / 2;
    exitX = tunelLength / 2;
}

float Tunnel::EntranceWorldX() const {
    return transform().position().x + entranceX;
}

float Tunnel::ExitWorldX() const {
    return transform().position().x + exitX;
}

void Tunnel::Update() {
    if (!parallaxMg) parallaxMg = ParallaxManager::Instance();
    if (!parallaxMg || !parallaxMg->isCanParallax || GameManager::IsPauseGame()) return;
    Vec3 p = transform().position();
    p.x -= parallaxMg->currentSpeedMove * world().time().deltaTime();
    transform().SetPosition(p);
    // Mirrors the starting position: the exit, half a length right of the centre, is then
    // offsetBorderX beyond the left border.
    float threshold = -(def->offsetBorderX + Common::RightBorderX + tunelLength / 2);
    if (p.x <= threshold) {
        Log::Message("Disabpea = {}, {}, {} pos = {}", p.x, p.y, p.z, threshold);
        gameObject().SetActive(false);
    }
}

}  // namespace rg
