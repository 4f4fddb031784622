#pragma once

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
    LV_CLAIM_ALL_,
    LEVEL_CP_ABILITY_,
    LEVEL_CP_GUN_,
    TUTORIAL_START_,
    TUTORIAL_STEP_,
    TUTORIAL_COMPLETE_,
    LOADING_START,
    LOADING_END,
    LV_CGUN_,
    LV_CLAIM_,
    LEVEL_START_GUN_,
    LEVEL_START_AI_,
    LEVEL_LOSE_,
    LEVEL_REVIVE_,
    LV_REVIVE_,
    Count,
};

// The name each id is sent under, in the enumeration's order.
inline const char* FireBaseEventName(FireBaseEventID id) {
    static constexpr const char* kNames[] = {
        "LEVEL_PLAY_",        "LEVEL_P_",        "LEVEL_CP_",
        "LEVEL_CP_WIN_",      "LV_NEXT_",        "LEVEL_WIN_",
        "LEVEL_DIE_",         "LEVEL_LEVELUP_",  "LEVEL_START_ABILITY_",
        "LEVEL_ABILITY_",     "LV_CLAIM_ALL_",   "LEVEL_CP_ABILITY_",
        "LEVEL_CP_GUN_",      "TUTORIAL_START_", "TUTORIAL_STEP_",
        "TUTORIAL_COMPLETE_", "LOADING_START",   "LOADING_END",
        "LV_CGUN_",           "LV_CLAIM_",       "LEVEL_START_GUN_",
        "LEVEL_START_AI_",    "LEVEL_LOSE_",     "LEVEL_REVIVE_",
        "LV_REVIVE_",
    };
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<int>(FireBaseEventID::Count));
    const int i = static_cast<int>(id);
    return i >= 0 && i < static_cast<int>(FireBaseEventID::Count) ? kNames[i] : "";
}

}  // namespace rg
