#pragma once
#include <string>
#include <vector>

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// The player side's authored content (bullets, muzzle and impact effects, aiming) and its part of the scene.
struct WeaponContent {};

void LoadWeaponContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
void BuildWeaponContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
