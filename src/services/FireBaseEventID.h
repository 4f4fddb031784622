#pragma once
#include <string>

namespace rg {

// Analytics event names; each is sent as its name followed by the caller's suffix.
enum class FireBaseEventID {
    LEVEL_PLAY_,
    LEVEL_P_,
    LEVEL_CP_,
    LEVEL_CP_WIN_,
    LV_NEXT_,
    LEVEL_WIN_,
    LEVEL_DIE_,
    LEVEL_LEVELUP_,
    LEVEL_START_ABILITY_,
    LEVEL_ABILITY_,
};

inline const char* FireBaseEventName(FireBaseEventID id) {
    switch (id) {
        case FireBaseEventID::LEVEL_PLAY_:
            return "LEVEL_PLAY_";
        case FireBaseEventID::LEVEL_P_:
            return "LEVEL_P_";
        case FireBaseEventID::LEVEL_CP_:
            return "LEVEL_CP_";
        case FireBaseEventID::LEVEL_CP_WIN_:
            return "LEVEL_CP_WIN_";
        case FireBaseEventID::LV_NEXT_:
            return "LV_NEXT_";
        case FireBaseEventID::LEVEL_WIN_:
            return "LEVEL_WIN_";
        case FireBaseEventID::LEVEL_DIE_:
            return "LEVEL_DIE_";
        case FireBaseEventID::LEVEL_LEVELUP_:
            return "LEVEL_LEVELUP_";
        case FireBaseEventID::LEVEL_START_ABILITY_:
            return "LEVEL_START_ABILITY_";
        case FireBaseEventID::LEVEL_ABILITY_:
            return "LEVEL_ABILITY_";
    }
    return "";
}

}  // namespace rg
