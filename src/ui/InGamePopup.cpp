/*
 * Stores the coin and egg counts and passes them on; the stored number changes even without a
 * counter to show it.
 */
#include "ui/InGamePopup.h"

#include "ui/UnitUi.h"

namespace rg {

void InGamePopup::UpdateCoinUi(int currentCoin) {
    coinText = currentCoin;
    if (currentCoinUnit) currentCoinUnit->UpdateText(currentCoin);
}

void InGamePopup::UpdateEggUi(int currentEgg) {
    eggText = currentEgg;
    if (currentEggUnit) currentEggUnit->UpdateText(currentEgg);
}

}  // namespace rg
