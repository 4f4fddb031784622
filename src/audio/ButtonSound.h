#pragma once

namespace rg {

// The tap every button, switch and dialog plays when pressed (nothing when the scene has no sound).
void ButtonSound();

}  // namespace rg
