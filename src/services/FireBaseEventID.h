#pragma once
#include <cstdint>

namespace rg {

// The analytics events. The name of each value is the first part of its event name; the event names are
// the contract with the analytics dashboards.
enum class FireBaseEventID : int32_t {
    TUTORIAL_START_ = 0,
    TUTORIAL_COMPLETE_ = 1,
    TUTORIAL_STEP_ = 2,
    LEVEL_PLAY_ = 3,
    LEVEL_P_ = 4,
    LEVEL_LEVELUP_ = 5,
    LEVEL_START_ABILITY_ = 6,
    LEVEL_CP_ABILITY_ = 7,
    LEVEL_ABILITY_ = 8,
    LEVEL_WIN_ = 9,
    LEVEL_LOSE_ = 10,
    LEVEL_REVIVE_ = 11,
    AD_VIDEO_SHOW = 13,
    AD_VIDEO_REWARD = 14,
    AD_INTERSTITIAL_LOAD = 15,
    AD_INTERSTITIAL_SHOW = 16,
    AD_BANNER_SHOW = 17,
    LOADING_START = 20,
    LOADING_END = 21,
    LEVEL_START_AI_ = 23,
    LEVEL_CP_ = 24,
    LEVEL_CP_WIN_ = 25,
    LEVEL_DIE_ = 26,
    LV_REVIVE_ = 27,
    LV_NEXT_ = 28,
    LV_CLAIM_ALL_ = 29,
    LV_CGUN_ = 30,
    LV_CLAIM_ = 31,
    LEVEL_START_GUN_ = 32,
    LEVEL_CP_GUN_ = 33,
};

// How an event's name is built from its id and the caller's suffix.
enum class FireBaseEventForm {
    NameOnly,            // the name
    NameOnlyDeferred,    // the name, sent once the service is ready
    WithVersion,         // name + version + suffix
    StepWithVersion,     // name + "1_" + version + suffix
    VersionAndLevel,     // name + version + "_" + level + suffix + replay mark
    VersionAndWonLevel,  // as above with the level just won
};

struct FireBaseEventInfo {
    FireBaseEventID id;
    const char* name;
    FireBaseEventForm form;
};

// Every event in value order.
inline constexpr FireBaseEventInfo kFireBaseEvents[] = {
    {FireBaseEventID::TUTORIAL_START_, "TUTORIAL_START_", FireBaseEventForm::WithVersion},
    {FireBaseEventID::TUTORIAL_COMPLETE_, "TUTORIAL_COMPLETE_", FireBaseEventForm::WithVersion},
    {FireBaseEventID::TUTORIAL_STEP_, "TUTORIAL_STEP_", FireBaseEventForm::StepWithVersion},
    {FireBaseEventID::LEVEL_PLAY_, "LEVEL_PLAY_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_P_, "LEVEL_P_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_LEVELUP_, "LEVEL_LEVELUP_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_START_ABILITY_, "LEVEL_START_ABILITY_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_CP_ABILITY_, "LEVEL_CP_ABILITY_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_ABILITY_, "LEVEL_ABILITY_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_WIN_, "LEVEL_WIN_", FireBaseEventForm::VersionAndWonLevel},
    {FireBaseEventID::LEVEL_LOSE_, "LEVEL_LOSE_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_REVIVE_, "LEVEL_REVIVE_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::AD_VIDEO_SHOW, "AD_VIDEO_SHOW", FireBaseEventForm::NameOnly},
    {FireBaseEventID::AD_VIDEO_REWARD, "AD_VIDEO_REWARD", FireBaseEventForm::NameOnly},
    {FireBaseEventID::AD_INTERSTITIAL_LOAD, "AD_INTERSTITIAL_LOAD", FireBaseEventForm::NameOnly},
    {FireBaseEventID::AD_INTERSTITIAL_SHOW, "AD_INTERSTITIAL_SHOW", FireBaseEventForm::NameOnly},
    {FireBaseEventID::AD_BANNER_SHOW, "AD_BANNER_SHOW", FireBaseEventForm::NameOnly},
    {FireBaseEventID::LOADING_START, "LOADING_START", FireBaseEventForm::NameOnlyDeferred},
    {FireBaseEventID::LOADING_END, "LOADING_END", FireBaseEventForm::NameOnly},
    {FireBaseEventID::LEVEL_START_AI_, "LEVEL_START_AI_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_CP_, "LEVEL_CP_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_CP_WIN_, "LEVEL_CP_WIN_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_DIE_, "LEVEL_DIE_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LV_REVIVE_, "LV_REVIVE_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LV_NEXT_, "LV_NEXT_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LV_CLAIM_ALL_, "LV_CLAIM_ALL_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LV_CGUN_, "LV_CGUN_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LV_CLAIM_, "LV_CLAIM_", FireBaseEventForm::WithVersion},
    {FireBaseEventID::LEVEL_START_GUN_, "LEVEL_START_GUN_", FireBaseEventForm::VersionAndLevel},
    {FireBaseEventID::LEVEL_CP_GUN_, "LEVEL_CP_GUN_", FireBaseEventForm::VersionAndLevel},
};

// The id's name ("LEVEL_PLAY_"), empty for a value that names no event.
const char* FireBaseEventName(FireBaseEventID id);
FireBaseEventForm FireBaseEventFormOf(FireBaseEventID id);

// The only rewarded-video position an event names.
enum class AdsRewardPos : int32_t { X2_REWARD = 0 };
const char* AdsRewardPosName(AdsRewardPos pos);

}  // namespace rg
