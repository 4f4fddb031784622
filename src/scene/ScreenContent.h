#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace rg {

class World;
struct GameData;
struct SceneObjects;

// The screens' authored numbers (data/screens.json): the popups' animation lengths and the like.
struct ScreenContentDef {
    float popupActiveLength = 0;    // the "Active" state of every animated popup
    float popupDeactiveLength = 0;  // its "Deactive" state
    float arrowIdleLength = 0;      // the wave strip arrow's looping "Idle" state
    float arrowMoveLength = 0;      // its "Move" state
    float warningSoundTime = 0;     // when in the boss banner's animation the warning sounds
    float pauseIconScale = 0;       // a taken ability's icon in the pause list, against its native size
    // The tutorial hand: its animator's "Idle" and "Move" lengths, where it starts (canvas units from the
    // screen's centre) and the path "Move" carries it along (offsets from the start).
    float handIdleLength = 0;
    float handMoveLength = 0;
    Vec2 handStart;
    std::vector<Vec2> handPath;
};

// Reads data/screens.json into `data.screens`; every error names the file, line and field.
void LoadScreenContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);

// The screens' part of the scene: a screen-space canvas (1920 x 1080 reference) over the UI object with
// the HUD, the home screen, the popups and their buttons, the pause popup and the input barrier, each
// button wired to its one action.
void BuildScreenContent(World& world, const GameData& data, const SceneObjects& scene);

}  // namespace rg
