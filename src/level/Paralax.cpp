/*
 * Shifts a scenery layer every frame, standing still while parallax is off or the game is paused.
 */
#include "level/Paralax.h"

#include "core/GameManager.h"
#include "level/ParallaxManager.h"
#include "platform/world/World.h"

namespace rg {

void Paralax::Start() {
    if (!parallaxMg) parallaxMg = ParallaxManager::Instance();
}

void Paralax::Update() {
    if (!parallaxMg || !parallaxMg->isCanParallax || GameManager::IsPauseGame()) return;
    Vec3 p = transform().localPosition();
    p.x -= parallaxEffect * parallaxMg->currentSpeedMove * world().time().deltaTime();
    // Adding the length keeps the overshoot: at length 20, -20.3 becomes -0.3.
    if (p.x <= -length) p.x += length;
    transform().SetLocalPosition(p);
}

}  // namespace rg
