#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "support/TestGame.h"
#include "weapons/GunType.h"

namespace rg {
class BaseBullet;
class BaseGun;
class GameObject;
class TrainController;
class TrainMovement;
}  // namespace rg

namespace rgtest {

// The real scene on the home screen: the level's train and gun installed (as a level start does), the
// level flow idle, so a test drives the hull and the gun itself.
struct PlayerCombat {
    TestGame game;

    PlayerCombat();

    rg::TrainController& Train();
    rg::TrainMovement& Movement();
    rg::BaseGun& Gun();
    std::string TrainAnim();

    // The gun's bullets of `kind` now in flight, in the pool's order.
    std::vector<rg::BaseBullet*> LiveBullets(rg::GunType kind = rg::GunType::AF1);
    // An edge of the play area: a trigger box tagged `tag`, spanning the height, centred at x.
    rg::GameObject* Edge(const char* tag, float x);

    // The finger at a world point (through the screen, as a touch would come), and lifted.
    void PressAt(rg::Vec3 worldPoint);
    void Release();
    rg::Vec2 ScreenOf(rg::Vec3 worldPoint);
    // The aim pivot's world z angle in [0, 360).
    float AimAngle();
    rg::Vec3 GunPosition();
};

}  // namespace rgtest
