#include "scene/WeaponContent.h"

namespace rg {

void LoadWeaponContent(const std::string&, GameData&, std::vector<std::string>&) {}
void BuildWeaponContent(World&, const GameData&, const SceneObjects&) {}

}  // namespace rg
