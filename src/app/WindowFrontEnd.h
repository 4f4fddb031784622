#pragma once
#include "app/FrontEndOptions.h"

namespace rg {

// `railguard play`: the game in a resizable window at a steady 60 frames per second. The mouse and touch
// are the player's finger, Esc pauses, F12 saves a screenshot into the user data folder.
class WindowFrontEnd {
public:
    static int Run(const PlayOptions& options);
};

}  // namespace rg
