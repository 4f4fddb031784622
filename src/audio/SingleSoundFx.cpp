/*
 * Maps sound effect ids to their names and back through one table indexed by the enum's value.
 * Both directions read the same table, so a name obtained from a valid id leads back to that id.
 * Unknown input gives an empty name or false.
 */
#include "audio/SingleSoundFx.h"

namespace rg {

namespace {
// The position is the id: kNames[8] is "Foot" because SingleSoundFx::Foot is 8. A new effect needs
// its enum value, its name at the same index and a higher kSingleSoundFxCount. With too few names
// the tail would hold null pointers, which the comparison in SingleSoundFxFromName cannot take;
// too many do not compile.
constexpr const char* kNames[kSingleSoundFxCount] = {"Tap",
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
                                                     "PopMini"};
}  // namespace

const char* SingleSoundFxName(SingleSoundFx id) {
    const int i = static_cast<int>(id);
    // An enum variable can hold a number outside the listed values after a cast, so both ends are
    // checked: -1 and 47 give "", while 46 gives "PopMini". The result is never null and can be
    // put straight into a std::string.
    return i >= 0 && i < kSingleSoundFxCount ? kNames[i] : "";
}

bool SingleSoundFxFromName(const std::string& name, SingleSoundFx& out) {
    // A plain scan in id order. The match is exact, case included, so "Tap" is found and "tap" is
    // not.
    for (int i = 0; i < kSingleSoundFxCount; ++i) {
        if (name == kNames[i]) {
            // `out` is written only on a match. After false it still holds whatever the caller had
            // there, so callers must test the result before reading it.
            out = static_cast<SingleSoundFx>(i);
            return true;
        }
    }
    return false;
}

}  // namespace rg
