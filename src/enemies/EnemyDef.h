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
    Vec2 minMaxXOffsetSide, minMaxYOffsetSide;    // x = min, y = max; spawn points 0 to lastSideSpawnIndex
    Vec2 minMaxXOffsetTrail, minMaxYOffsetTrail;  // the other spawn points
    int lastSideSpawnIndex = 0;
    float startDelay = 0;          // the wait before the first walk, for the spawn index to be set
    float creepSpeedPercent = 0;   // its speed, as a share of speedMove, while it creeps forward
    float retreatAnimSpeed = 1;    // the walk animation's speed on a retreat
    float animSpeedTweenTime = 0;  // how long a change of animation speed takes
};

// The play field as the enemies and their drops use it (data/enemies.json "field").
struct FieldDef {
    float leftEdgeX = 0;          // drifting seeds and death effects end here, off screen to the left
    float deathFxSpeed = 0;       // units per second of a death effect's drift to the left edge
    float seedScatterRadius = 0;  // a kill's seeds scatter over a disk of this radius (negative flips it)
    float seedFallDelay = 0;      // a dropped seed waits this long before it falls
    float seedHighY = 0;          // a seed above this falls into the ground band; one below settles
    Vec2 seedGroundY;             // x = lowest, y = highest y of the ground band
    float seedSettle = 0;         // how far a low seed settles
    float seedRespawnWidth = 0;   // seeds that drifted away come back this far beyond the left edge
    Vec2 seedRespawnY;            // x = lowest, y = highest y they come back at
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
    float posHighest = 0;         // ground only: the highest y it takes
    float clearShotTrackMix = 0;  // ground only: how long its shot track takes to mix out after a shot
};

}  // namespace rg
