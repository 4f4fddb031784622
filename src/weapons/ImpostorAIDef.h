#pragma once
#include <string>

#include "audio/SingleSound.h"
#include "platform/math/Vec.h"
#include "weapons/ImpostorGunInfo.h"

namespace rg {

// What is authored for one ally that rides the train (data/allies.json); the ally points at it.
struct ImpostorAIDef {
    std::string name;      // its template
    std::string skeleton;  // its skeleton data
    ImpostorGunInfo gunInfo;
    int bulletCount = 1;  // magazine size
    int reloadTime = 0;   // nothing reads it: a reload lasts as long as the reload animation
    // Gun form.
    std::string idleAnim, moveAnim, fallAnim, fireAnim, jumpUpAnim, jumpDownAnim, reloadAnim, scareAnim,
        surpriseAnim, winAnim, loseAnim, deathAnim;
    // Egg form, while the ally still carries the level's egg: every name holds "Egg".
    std::string idleWithEggAnim, moveWithEggAnim, jumpUpWithEggAnim, jumpDownWithEggAnim, surpriseEggAnim,
        scareEggAnim, fallEggAnim, deathEggAnim, winEggAnim;
    int startPosIndex = 1;  // 1-based stand point on the train
    float speedNormalMove = 1;
    float speedBoostMove = 1;
    SingleSound surpriseSound;
    SingleSound reloadSound;
    // The arms: the shoulder the gun turns about, the muzzle on it with its turn (shots fly against the
    // muzzle's right axis), and where the aim rests, from the ally.
    Vec3 aimPivot;
    Vec3 spawnBullet;
    float spawnAngle = 0;
    Vec3 restAim;
};

// The yellow gunner: its walk aboard and its station jumps.
struct GunnerDef : ImpostorAIDef {
    Vec3 jumpPosWithTrain;  // from the train's travel position: where the jump aboard starts
    float jumpPower = 1;
    float jumpDuration = 0.5f;
    Vec3 jumpDownPos;  // beside the train at a station, in the train's space
    Vec3 moveToJump;   // where it walks before jumping down, and lands when jumping back
    float speedMove = 1;
};

// The lobbing ally.
struct DriverDef : ImpostorAIDef {
    Vec3 offsetIk;               // added to the aim between the driver and its target
    bool developerKeys = false;  // the G key plays the fire animation (developer builds only)
};

}  // namespace rg
