#pragma once
#include "platform/world/Ref.h"

namespace rg {

class World;
class GameObject;
struct GameData;

// Builds the game scene from the data: managers, camera, scenery, station, tunnel, train, spawn points and
// screens, wired together as the scene would have them. Every Awake and OnEnable runs before any Start.
class GameScene {
public:
    static void Build(World& world, const GameData& data);
};

}  // namespace rg
