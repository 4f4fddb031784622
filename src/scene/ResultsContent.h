#pragma once
#include <string>
#include <vector>

#include "progression/Revival.h"
#include "progression/WinPopup.h"
#include "ui/LoadingUi.h"

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// The authored values of the screens around a level's end: the results, the revival, the loading screen.
struct ResultsContent {
    WinPopupDef winPopup;
    RevivalDef revival;
    LoadingUiDef loading;
};

// Reads data/results.json, data/loading.json and the popups' figures in data/skeletons_results.json.
void LoadResultsContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);

// The scene's part for them: the results popup, the revival popup (both made by the scene, filled here)
// and the loading screen over every other screen, each button wired to its one action.
void BuildResultsContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
