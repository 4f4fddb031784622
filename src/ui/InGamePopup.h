#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class ExpProcessUI;
class TrainProcessUi;
class TrainWaveProcess;
class UnitUi;

// The in-game screen: experience bar, checkpoint rail, wave strip, counters.
class InGamePopup : public Component {
public:
    Ref<ExpProcessUI> expProcessUi;
    Ref<TrainProcessUi> trainProcessUi;
    Ref<TrainWaveProcess> trainWaveProcess;
    int coinText = 0;
    int eggText = 0;

    // The wallet's counters and the pause button (set by the scene).
    Ref<UnitUi> currentEggUnit;
    Ref<UnitUi> currentCoinUnit;
    Ref<Button> pauseButton;

    void UpdateCoinUi(int currentCoin);
    void UpdateEggUi(int currentEgg);
};

}  // namespace rg
