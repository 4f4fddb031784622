/*
 * Helpers that let a test drive the train and its gun as a player would. The accessors look the
 * train up through its singleton on each call and dereference without a check, so the train, its
 * movement and its gun have to be installed first. Touches start as world points, become screen
 * points through the main camera, and are posted as pointer events. Each post is followed by one
 * game step, so a test can look at the result as soon as the call returns.
 */
#include "weapons/PlayerCombat.h"

#include <cmath>

#include "level/TrainMovement.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/world/Camera.h"
#include "pooling/BulletActivePooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "train/TrainController.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseGun.h"

namespace rgtest {

using namespace rg;

PlayerCombat::PlayerCombat() : game({}) {}

TrainController& PlayerCombat::Train() {
    return *TrainController::Instance();
}

TrainMovement& PlayerCombat::Movement() {
    return *Train().movement;
}

BaseGun& PlayerCombat::Gun() {
    return *Train().gun;
}

std::string PlayerCombat::TrainAnim() {
    return Movement().CurrentAnimName();
}

std::vector<BaseBullet*> PlayerCombat::LiveBullets(GunType kind) {
    std::vector<BaseBullet*> out;
    PlayerBulletActivePooling* pool = ObjectPooling::Instance()->playerBulletPooling.get();
    BulletActivePooling* sub = pool ? pool->Sub(static_cast<int>(kind)) : nullptr;
    if (!sub) return out;
    // The pool's list also holds bullets that are not in flight, so only active ones are returned.
    // The pointers are borrowed from the pool.
    for (const Ref<BaseBullet>& b : sub->pools)
        if (b && b->gameObject().activeInHierarchy()) out.push_back(b.get());
    return out;
}

GameObject* PlayerCombat::Edge(const char* tag, float x) {
    GameObject* o = game.world().CreateObject(std::string("Edge") + tag);
    o->SetTag(tag);
    o->transform().SetPosition({x, 0, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1, 40};
    return o;
}

Vec2 PlayerCombat::ScreenOf(Vec3 worldPoint) {
    Vec3 s = Camera::Main(game.world())->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

void PlayerCombat::PressAt(Vec3 worldPoint) {
    game.world().input().Post(PointerEvent{PointerEvent::Type::Down, 0, ScreenOf(worldPoint)});
    game.Step();
}

void PlayerCombat::Release() {
    // Lifts pointer 0, the one PressAt puts down, at its last position, so the release adds no
    // drag.
    game.world().input().Post(
        PointerEvent{PointerEvent::Type::Up, 0, game.world().input().pointerPosition()});
    game.Step();
}

float PlayerCombat::AimAngle() {
    // fmod keeps the sign of its input: 725 gives 5, but -30 stays -30 and needs the added turn to
    // become 330.
    float a = std::fmod(Gun().AimPivot()->eulerAngles().z, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

Vec3 PlayerCombat::GunPosition() {
    return Gun().transform().position();
}

}  // namespace rgtest
