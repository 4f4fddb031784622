#pragma once
#include <cstdint>

namespace rg {

// The interstitial placements.
enum class InterAdType : int32_t {
    NextStation = 0,
    ContinueGame = 1,
    ExitGame = 2,
    NoThankWinLose = 3,
    NextStationChooseBothAbility = 4,
    AfterChooseAbility = 5,
};

// When an app-open ad may show: at launch, or when the app comes back from the background.
enum class OpenAdType : int32_t { OpenApp = 0, BackToGame = 1 };

const char* InterAdTypeName(InterAdType type);
const char* OpenAdTypeName(OpenAdType type);

}  // namespace rg
