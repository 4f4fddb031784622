#pragma once

namespace rg {

// Esc in the window, and in a replay of it: closes the pause popup when it is open, else presses the
// HUD's pause button only where a finger could press it, so never through the level-up offer, the
// station's gifts, the results or any other popup over the fight (their own pause would be undone by the
// pause's countdown).
struct PauseKey {
    static void Press();
};

}  // namespace rg
