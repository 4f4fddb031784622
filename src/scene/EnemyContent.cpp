#include "scene/EnemyContent.h"

namespace rg {

void LoadEnemyContent(const std::string&, GameData&, std::vector<std::string>&) {}
void BuildEnemyContent(World&, const GameData&, const SceneObjects&) {}

}  // namespace rg
