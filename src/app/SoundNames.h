#pragma once
#include <string>

#include "audio/SingleSoundFx.h"

namespace rg {

// The clip key of each sound effect: its name ("Tap", "CollectCoin", ...).
const std::string& SoundName(SingleSoundFx id);

}  // namespace rg
