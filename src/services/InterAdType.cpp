/*
 * Gives the ad placements and app-open occasions their text names. RemoteConfig appends these
 * names to a prefix to find the matching switch, so a name changed here must change in the
 * configuration keys too.
 */
#include "services/InterAdType.h"

namespace rg {

const char* InterAdTypeName(InterAdType type) {
    switch (type) {
        case InterAdType::NextStation:
            return "NextStation";
        case InterAdType::ContinueGame:
            return "ContinueGame";
        case InterAdType::ExitGame:
            return "ExitGame";
        case InterAdType::NoThankWinLose:
            return "NoThankWinLose";
        case InterAdType::NextStationChooseBothAbility:
            return "NextStationChooseBothAbility";
        case InterAdType::AfterChooseAbility:
            return "AfterChooseAbility";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

const char* OpenAdTypeName(OpenAdType type) {
    switch (type) {
        case OpenAdType::OpenApp:
            return "OpenApp";
        case OpenAdType::BackToGame:
            return "BackToGame";
    }
    return "";
}

}  // namespace rg
