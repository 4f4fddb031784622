#pragma once
#include <string>
#include <vector>

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// The enemy side's authored content (enemy kinds, their effects, seeds, texts) and its part of the scene.
struct EnemyContent {};

void LoadEnemyContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
void BuildEnemyContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
