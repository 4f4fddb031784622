/*
 * Lobs shells at an enemy along a gravity arc. `Update` chooses the enemy and keeps the marker
 * `target` on it; `Shoot` aims at that marker rather than at the enemy, so the shot goes to where
 * `Update` last put it. The muzzle's rotation fixes the launch angle, and `LaunchVelocity` solves
 * for the speed alone.
 */
#include "weapons/Driver.h"

#include <cmath>

#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/GameObject.h"
#include "platform/world/Input.h"
#include "platform/world/World.h"
#include "weapons/BaseBullet.h"

namespace rg {

// A muzzle turned clockwise points up: z = -45 and z = 315 both give 45 degrees.
float Driver::ThrowAngleOf(float z) {
    return z < 0 ? std::abs(z) : 360 - z;
}

Vec2 Driver::LaunchVelocity(Vec3 from, Vec3 to, float angle, float gravityY) {
    const float theta = angle * math::kDeg2Rad;
    const float dx = std::abs(from.x - to.x);
    const float dy = to.y - from.y;
    const float c = std::cos(theta);
    // The arc dy = dx*tan + g*dx^2 / (2*v^2*cos^2), solved for v^2. With dx 10, dy 0, 45 degrees
    // and gravity -10 it is -1000 / (2 * 0.5 * -10) = 100, so the speed is 10.
    const float radicand = dx * dx * gravityY / (2 * c * c * (dy - dx * std::tan(theta)));
    const float speed = radicand > 0 && std::isfinite(radicand) ? std::sqrt(radicand) : 0.0f;
    Vec2 v = math::Rotate({speed, 0}, angle);
    // Turned to face the target's side.
    if (to.x < from.x) v.x = -v.x;
    return v;
}

void Driver::Update() {
    if (driverDef && driverDef->developerKeys && world().input().GetKeyDown("G")) {
        SetAnim(def->fireAnim, false);
        AddAnim(def->idleAnim, true);
    }
    if (!isCanShoot) return;
    // The target is kept until it is gone or inactive; the marker is shown or hidden only when a
    // new search is made.
    if (!enemyTarget || !enemyTarget->gameObject().activeInHierarchy()) {
        EnemyPooling* pool = EnemyPooling::Instance();
        enemyTarget = pool ? pool->FindOneEnemyPossible() : nullptr;
        if (target) target->SetActive(static_cast<bool>(enemyTarget));
    }
    BaseEnemy* enemy = enemyTarget.get();
    if (!enemy || !target) return;
    target->transform().SetPosition(enemy->transform().position());
    if (ikControl)
        ikControl->transform().SetPosition(offsetIk +
                                           (transform().position() + target->transform().position()) * 0.5f);
}

void Driver::Shoot() {
    BaseBullet* shell = FireOneShot();
    if (!shell || !spawnBulletTran || !target) return;
    const Transform& muzzle = spawnBulletTran->transform();
    throwAngle = ThrowAngleOf(muzzle.eulerAngles().z);
    shootVec = LaunchVelocity(muzzle.position(), target->transform().position(), throwAngle,
                              world().physics().gravity().y);
    spdVec = shootVec.Length();
    // An impulse changes velocity by impulse / mass, so multiplying by the mass makes a shell at
    // rest leave at shootVec whatever it weighs.
    if (Rigidbody2D* body = shell->rb.get()) body->AddForce(shootVec * body->mass, ForceMode2D::Impulse);
}

}  // namespace rg
