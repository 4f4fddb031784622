#pragma once
#include <string>

#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class ExpProcessUI;
class Text;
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

    // The counters' labels and the pause button (set by the scene).
    Ref<Text> coinLabel;
    Ref<Text> eggLabel;
    Ref<Button> pauseButton;

    void UpdateCoinUi(int currentCoin);
    void UpdateEggUi(int currentEgg);

    // The counter texts: the icon, then the value in decimal.
    static std::string CoinText(int value) { return "<sprite=0>" + std::to_string(value); }
    static std::string EggText(int value) { return "<sprite=1>" + std::to_string(value); }
};

}  // namespace rg
