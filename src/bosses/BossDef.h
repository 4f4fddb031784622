#pragma once
#include <string>
#include <vector>

#include "audio/SingleSound.h"
#include "core/MinMax.h"
#include "enemies/ExpSeedType.h"
#include "platform/math/Vec.h"

namespace rg {

// The kinds of boss a template can be, each with its own attack pattern.
enum class BossKind { GobboBoss, CratoBoss, CratoMiniBoss, SpiderTrainBoss, SmallSpiderTrainBoss };

// What every boss template authors (data/bosses.json): stats, rewards, looks, sounds and the points of
// its object. A live boss points at its record and copies only what can change in a fight.
struct BossDef {
    BossKind kind = BossKind::GobboBoss;
    std::string name;  // the template's name
    int BaseDamage = 1;
    int Hp = 1;
    float speedMove = 1;  // world units per second
    ExpSeedType expSeedType = ExpSeedType::Blue;
    int expSeedCount = 0;
    bool isHasEggReward = true;
    bool isHasExpReward = true;

    std::string skeleton;
    std::string idleAnim;
    std::string moveAnim;
    std::string deathAnim;
    float scale = 1;  // the template's uniform scale
    Vec3 bodyOffset;  // the figure from the boss's position (which is where it was spawned)
    Vec2 hitBoxOffset;
    Vec2 hitBoxSize{1, 1};
    Vec3 attackPos;  // where its strikes land on the train, from the boss
    Vec3 headPos;    // where the gunner ally aims
    Vec3 healBarOffset{0, 3, 0};
    float offsetDamageY = 0;

    SingleSound hitTrainSound;
    SingleSound deadSound;
    SingleSound spawnSound;
    SingleSound idleToMoveSound;
    SingleSound moveToAtk1Sound;
    SingleSound moveToAtk2Sound;

    virtual ~BossDef() = default;
};

// What every attacking boss authors beyond the base: its two attacks, its waiting point, the points it
// strikes from and the wait before its first attack.
struct BossAttackDef : BossDef {
    std::string attack1Anim;
    std::string attack2Anim;
    float startX = 0;
    float positionAttack1X = 0;
    float positionAttack2X = 0;
    float delayTimeStartAttack = 1;
};

// A boss that waits at a point and either walks in to strike (attack 1) or runs up and jumps in (attack
// 2), choosing by the train's health: Gobbo and both spider trains.
struct TwoAttackBossDef : BossAttackDef {
    float positionPrepareAttack2X = 0;
    float delayTimeAttack80 = 1;
    float delayTimeAttack5080 = 1;
    float delayTimeAttack50 = 1;
};

// The raiding spider train: it runs off when the train falls below `returnHpPercent`.
struct SpiderTrainBossDef : TwoAttackBossDef {
    float returnHpPercent = 0.6f;
    int lastAttackCount = 5;  // authored but unused: the closing attacks end when the count passes 4
};

// What the big Crato and its halves share: attacks played on track 1 over the walk.
struct CratoPartDef : BossAttackDef {
    Vec3 headAttackPos;  // the second point of impact on the train, from the boss
};

// The transformation burst of the big Crato.
struct BossFxDef {
    std::string kind;  // what the renderer draws
    float duration = 1;
    bool loop = true;
    Vec3 offset;
};

// The big Crato: two stages, then two halves loaded by the key "CratoMiniBoss".
struct CratoBossDef : CratoPartDef {
    float delayTimeAttack50100 = 1;
    float delayTimeAttack50 = 1;
    float percentDamageChild = 0.8f;
    float percentHpChild = 0.5f;
    float twoAttackMiniDuration = 0.5f;
    BossFxDef spawnFx;
    SingleSound transformerSound;
    std::vector<Vec3> bosssMiniOffset;             // one per half, from the big boss
    std::vector<std::string> cratoMiniBossAssets;  // the skeleton of each half, by position
};

// A half of Crato: attack 1, attack 2, then an endless combination of both.
struct CratoMiniBossDef : CratoPartDef {
    MinMaxFloat minMaxStartAttack2Time;
    MinMaxFloat minMaxStartAttack3Time;
    MinMaxFloat minMaxAttackContiniosTime;
};

}  // namespace rg
