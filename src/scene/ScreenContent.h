#pragma once

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// The screens' part of the scene: a screen-space canvas (1920 x 1080 reference) over the UI object with
// the HUD, the home screen, the popups and their buttons, the pause popup and the input barrier, each
// button wired to its one action.
void BuildScreenContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
