#pragma once
#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyDef.h"
#include "enemies/ExpSeed.h"
#include "enemies/ExpsPooling.h"
#include "platform/math/Vec.h"
#include "pooling/TextMeshActivePooling.h"

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// One kind of effect a pool shows, under its pool's key (data/effects.json).
struct PooledEffectDef {
    int key = 0;
    std::string name;  // the template's name
    std::string kind;  // what the renderer draws
    float duration = 1;
    Color color = Color::White();
};

// The floating texts' looks and timings (data/effects.json, "texts").
struct TextPoolsDef {
    Color coinCritColor{1, 0.25f, 0.2f, 1};
    Color damageCritColor{1, 0.85f, 0.1f, 1};
    float durationMove = 0.35f;
    float delayInactive = 0.3f;
    float damageMergeTime = 0;  // 0: every hit has a number of its own
    float coinFontSize = 0.45f;
    float damageFontSize = 0.4f;
    TextMotionDef coinTexts;  // the coin texts and labels
};

// An edge of the play area: bullets that reach it leave.
struct BoundaryDef {
    std::string name;
    std::string tag;  // "Boundary" or "BoundaryDestroy"
    Vec2 center;
    Vec2 size;
};

// The enemy side's authored content: the enemy kinds, their bullets, the seeds and their pull
// (data/enemies.json), the effects and floating texts (data/effects.json) and the enemies' skeletons
// (data/skeletons_enemies.json, added to GameData::skeletons).
struct EnemyContent {
    MeleeEnemyDef spiderCreep1;
    RangedEnemyDef spiderCreep2;
    RangedEnemyDef batCreep;
    std::vector<EnemyBulletDef> bullets;  // by EnemyBulletFx
    std::vector<ExpSeedDef> seeds;        // by ExpSeedType
    ExpsPoolingDef seedPull;
    FieldDef field;
    std::vector<BoundaryDef> playArea;

    std::vector<PooledEffectDef> enemyDeathFx;        // by EnemyName
    std::vector<PooledEffectDef> enemyMeleeAttackFx;  // by EnemyMeleeAttackFx
    std::vector<PooledEffectDef> enemyMuzzleFx;       // by EnemyBulletFx
    std::vector<PooledEffectDef> enemyImpactFx;       // by EnemyBulletFx
    std::vector<PooledEffectDef> chooseAbilityFx;     // by AbilityGenType
    std::vector<PooledEffectDef> anyEffectFx;         // by MultiFxType
    TextPoolsDef texts;

    const EnemyDef* Kind(EnemyName name) const;
};

// Reads data/enemies.json, data/effects.json and data/skeletons_enemies.json and checks them against each
// other (animation names and their "Attack" events, bullet, seed and effect keys, ring points).
void LoadEnemyContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
// The enemy side of the scene: templates, the enemy, seed, effect and text pools, the play area's edges.
void BuildEnemyContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
