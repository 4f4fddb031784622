#pragma once
#include <cstdint>
#include <string>

namespace rg {

// The shared table of sound effects; the value is the index into SoundManager::singleSounds.
enum class SingleSoundFx : int32_t {
    Tap = 0,
    CollectCoin = 1,
    Win = 2,
    Lose = 3,
    ChangeGun = 4,
    GunnerYellowShoot = 5,
    BazookaShoot = 6,
    ImpostorSurprise = 7,
    Foot = 8,
    BatCreepAttack = 9,
    SpiderCreepTakeDamage = 10,
    BossSpiderHitTrain = 11,
    SpiderCreepAttackTrain = 12,
    SpiderCreepDeath = 13,
    TrainMoving = 14,
    UpgradeTrain = 15,
    GateOpen = 16,
    TrainLevelUp = 17,
    ExpSeedMoveToTrain = 18,
    TrainTakeDamage = 19,
    Warning = 20,
    RollAbility = 21,
    SnapAbility = 22,
    TrainBreak = 23,
    RevivePopup = 24,
    Firework = 25,
    ReviveSuccess = 26,
    WoodDrop = 27,
    WoodUp = 28,
    CollectEggSuccess = 29,
    CountdownNormal = 30,
    CountdownLast = 31,
    Healing = 32,
    BatCreepTakeDamage = 33,
    BatCreepDeath = 34,
    AppearBoss = 35,
    SpiderCreep2TakeDamage = 36,
    SpiderCreep2Death = 37,
    SpiderCreep2Attack = 38,
    BossFoot = 39,
    BossDefeat = 40,
    HitTnt = 41,
    HitMedkit = 42,
    FootRight = 43,
    FootLeft = 44,
    Jump = 45,
    PopMini = 46,
};
inline constexpr int kSingleSoundFxCount = 47;

enum class LoopSoundFx : int32_t { Win = 0 };

// The effect's name ("Tap", "CollectCoin", ...), which is also its clip key.
const char* SingleSoundFxName(SingleSoundFx id);
// The effect named `name`; false when there is none.
bool SingleSoundFxFromName(const std::string& name, SingleSoundFx& out);

}  // namespace rg
