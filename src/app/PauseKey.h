#pragma once

namespace rg {

// Esc in the window, and in a replay of it: closes the pause popup when it is open, else presses the
// HUD's pause button when it can be pressed.
struct PauseKey {
    static void Press();
};

}  // namespace rg
