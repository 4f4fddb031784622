#pragma once
#include <string>
#include <vector>

#include "scene/WeaponContent.h"
#include "train/BaseStaff.h"

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// One member of the station crew as authored: its kind, its values and its work effect.
struct CrewMemberDef {
    enum class Kind { Hammer, Wrench, Weld, FireFight };
    Kind kind = Kind::Hammer;
    StaffDef staff;
    bool hasFixFx = false;
    EffectDef fixFx;
};

// The station crew's authored content (data/crew.json), in the order the station drives them.
struct CrewContent {
    std::vector<CrewMemberDef> staffs;
};

// Reads data/crew.json and checks it against the skeletons and the synth recipes. After the skeletons of
// the allies' file are loaded.
void LoadCrewContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
// The crew members, hidden until a station shows them, and the station's list of them.
void BuildCrewContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
