#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class ExpProcessUI;
class TrainProcessUi;
class TrainWaveProcess;

// The in-game screen: experience bar, checkpoint rail, wave strip, counters.
class InGamePopup : public Component {
public:
    Ref<ExpProcessUI> expProcessUi;
    Ref<TrainProcessUi> trainProcessUi;
    Ref<TrainWaveProcess> trainWaveProcess;
    int coinText = 0;
    int eggText = 0;

    void UpdateCoinUi(int currentCoin) { coinText = currentCoin; }
    void UpdateEggUi(int currentEgg) { eggText = currentEgg; }
};

}  // namespace rg
