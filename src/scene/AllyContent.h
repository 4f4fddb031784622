#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "scene/WeaponContent.h"
#include "weapons/CharacterController.h"
#include "weapons/ImpostorAIDef.h"

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// The allies' authored content (data/allies.json): the yellow gunner, the driver, the rider, the train's
// stand points and the allies' muzzle flashes and impacts; their skeletons come from
// data/skeletons_allies.json.
struct AllyContent {
    std::vector<Vec3> aiPoses;  // train space
    GunnerDef gunner;
    DriverDef driver;
    RiderDef rider;
    std::vector<EffectDef> muzzles;  // by ImpostorGunType
    std::vector<EffectDef> impacts;  // by ImpostorGunType
};

// Reads data/allies.json and data/skeletons_allies.json (into data.skeletons) and checks the animation
// names against the skeletons and the sounds against the synth recipes. After the sounds are loaded.
void LoadAllyContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
// The allies' part of the scene: the stand points on the train, the rider's look and hands, the gunner
// template (the asset "GunnerYellow") and the driver's, and the allies' effect pools.
void BuildAllyContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
