#pragma once
#include "platform/world/Ref.h"

namespace rg {

class World;
class GameObject;
struct GameData;

// The scene's main objects, handed to the parts of the builder that add to them.
struct SceneObjects {
    GameObject* managers = nullptr;
    GameObject* train = nullptr;
    GameObject* gun = nullptr;
    GameObject* ui = nullptr;
    GameObject* inGameScreen = nullptr;
    GameObject* camera = nullptr;
    GameObject* station = nullptr;
    GameObject* rider = nullptr;
};

// Builds the game scene from the data: managers, camera, scenery, station, tunnel, train, spawn points and
// screens, wired together as the scene would have them. Every Awake and OnEnable runs before any Start.
class GameScene {
public:
    static void Build(World& world, const GameData& data);
};

}  // namespace rg
