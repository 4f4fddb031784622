#pragma once

namespace rg {

// The three sound settings; each value's name is its settings-store key.
enum class SoundToggleType { BgMusicValue, SoundFxValue, VibrateValue };

inline const char* SoundToggleKey(SoundToggleType type) {
    switch (type) {
        case SoundToggleType::BgMusicValue:
            return "BgMusicValue";
        case SoundToggleType::SoundFxValue:
            return "SoundFxValue";
        case SoundToggleType::VibrateValue:
            return "VibrateValue";
    }
    return "";
}

}  // namespace rg
