#include "ui/InGamePopup.h"

#include "platform/ui/Text.h"

namespace rg {

void InGamePopup::UpdateCoinUi(int currentCoin) {
    coinText = currentCoin;
    if (coinLabel) coinLabel->SetText(CoinText(currentCoin));
}

void InGamePopup::UpdateEggUi(int currentEgg) {
    eggText = currentEgg;
    if (eggLabel) eggLabel->SetText(EggText(currentEgg));
}

}  // namespace rg
