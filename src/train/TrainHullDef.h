#pragma once
#include <string>

#include "platform/math/Vec.h"

namespace rg {

// The train hull's authored values (data/weapons.json, "train").
struct TrainHullDef {
    std::string dieAnim;        // destroyed
    std::string hitNormalAnim;  // hit by a boss at half health or more
    std::string hitHalfAnim;    // hit by a boss below half health
    Vec3 healTopPos;            // the two places of the hit-point bar
    Vec3 healBotPos;
    // Shares of the base maximum: at or below damagedPercent the light smoke shows, at or below
    // criticalPercent the heavy smoke and the state-2 look.
    float damagedPercent = 0;
    float criticalPercent = 0;
    float damageTextOffsetY = 0;   // above the train, where the damage it takes is written
    float levelUpTextOffsetY = 0;  // above the train, where "升级!" rises
    float revivalDelay = 0;        // after the die animation, before the revival offer
    float loseDelay = 0;           // after the die animation when the revival is spent, before the loss
    float updateGunFxTime = 0;     // how long the gun-change effect shows
    Vec2 knockBackX;               // x = least, y = most: how far a boss's hit throws the train back
    float knockBackDuration = 0;
    float knockBackReturnSpeed = 0;  // units per second of the roll back to its place
};

}  // namespace rg
