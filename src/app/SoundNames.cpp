/*
 * Turns a sound effect's id into its clip key by using the id as an index into a fixed table, with
 * "Unknown" for an id past its end.
 */
#include "app/SoundNames.h"

#include <array>

namespace rg {

const std::string& SoundName(SingleSoundFx id) {
    // Position is the key, so the entries must stand in the enumerators' numeric order. One entry
    // too many fails to compile; one too few leaves an empty string at the end.
    static const std::array<std::string, kSingleSoundFxCount> kNames = {
        "Tap",
        "CollectCoin",
        "Win",
        "Lose",
        "ChangeGun",
        "GunnerYellowShoot",
        "BazookaShoot",
        "ImpostorSurprise",
        "Foot",
        "BatCreepAttack",
        "SpiderCreepTakeDamage",
        "BossSpiderHitTrain",
        "SpiderCreepAttackTrain",
        "SpiderCreepDeath",
        "TrainMoving",
        "UpgradeTrain",
        "GateOpen",
        "TrainLevelUp",
        "ExpSeedMoveToTrain",
        "TrainTakeDamage",
        "Warning",
        "RollAbility",
        "SnapAbility",
        "TrainBreak",
        "RevivePopup",
        "Firework",
        "ReviveSuccess",
        "WoodDrop",
        "WoodUp",
        "CollectEggSuccess",
        "CountdownNormal",
        "CountdownLast",
        "Healing",
        "BatCreepTakeDamage",
        "BatCreepDeath",
        "AppearBoss",
        "SpiderCreep2TakeDamage",
        "SpiderCreep2Death",
        "SpiderCreep2Attack",
        "BossFoot",
        "BossDefeat",
        "HitTnt",
        "HitMedkit",
        "FootRight",
        "FootLeft",
        "Jump",
        "PopMini",
    };
    static const std::string kUnknown = "Unknown";
    // A negative id would wrap to a huge index, so the single comparison below turns it away too.
    size_t index = static_cast<size_t>(id);
    return index < kNames.size() ? kNames[index] : kUnknown;
}

}  // namespace rg
