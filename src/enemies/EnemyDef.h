#pragma once
#include <string>
#include <vector>

#include "enemies/EnemyBulletFx.h"
#include "enemies/EnemyMeleeAttackFx.h"
#include "enemies/EnemyName.h"
#include "enemies/ExpSeedType.h"
#include "platform/math/Vec.h"

namespace rg {

// What every enemy kind authors (data/enemies.json): stats, rewards, looks and the parts of its template.
struct EnemyDef {
    EnemyName enemyName = EnemyName::SpiderCreep1;
    std::string name;  // the template's name, "SpiderCreep1"
    int BaseDamage = 1;
    int BaseHp = 1;
    int coinReward = 0;
    ExpSeedType expSeedType = ExpSeedType::Blue;
    int expSeedCount = 0;
    float speedMove = 1;  // world units per second
    std::string skeleton;
    std::string idleAnim;
    std::string moveAnim;
    std::string attackAnim;
    float scale = 1;  // the template's uniform scale
    Vec2 hitBoxOffset;
    Vec2 hitBoxSize{1, 1};
    Vec3 healBarOffset{0, 1, 0};
};

// The melee ground walker: dash, hit, retreat, creep, wait.
struct MeleeEnemyDef : EnemyDef {
    Vec3 footOffset;  // where its hit effect shows
    EnemyMeleeAttackFx enemyMeleeAttackFx = EnemyMeleeAttackFx::SpiderCreep1;
    std::string attackNotMoveAnim;  // looping attack while the train stands before a gate
    float minBackwardX = 1;
    float maxBackwardX = 2;
    float minForwardX = 1;
    float maxPercentForwardX = 1;
    float delayToAttack = 2;
    Vec2 minMaxXOffsetSide, minMaxYOffsetSide;    // x = min, y = max; spawn points 0 to 3
    Vec2 minMaxXOffsetTrail, minMaxYOffsetTrail;  // the other spawn points
};

// A shooter on a ring of points around the train, on the ground or in the air.
struct RangedEnemyDef : EnemyDef {
    EnemyBulletFx enemyBulletFx = EnemyBulletFx::SpiderCreep2;
    Vec3 muzzleOffset;
    std::vector<int> hourPosLoop;
    std::string attack2Anim;  // ground only: the standing attack before a gate
    float attackDurrationTime = 2;
    float delayAttackTime = 0.5f;
    float moveDurrationTime = 1;
    float attackRange = 5;
    float moveRange = 1;
    float posHighest = 0;  // ground only: the highest y it takes
};

}  // namespace rg
