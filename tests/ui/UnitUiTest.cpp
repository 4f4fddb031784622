/*
 * Drives the real scene and reads the HUD counters back from it. Wallet changes go in through
 * GameManager and must come out as counter text, while the icon's punch is followed frame by
 * frame. Opening and closing the gift panel must switch the coin canvas to its own sorting and
 * back, leaving the egg canvas as it was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "abilities/AbilityGiftEndCheckpoint.h"
#include "core/GameManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestGame.h"
#include "ui/InGamePopup.h"
#include "ui/UiManager.h"
#include "ui/UnitUi.h"

using namespace rg;
using rgtest::TestGame;

namespace {
InGamePopup& Hud() {
    return *UiManager::Instance()->inGamePopup;
}
}  // namespace

TEST(UnitUi, TheCountersShowTheWalletAndTheIconBouncesBackToItsSize) {
    TestGame game({});
    game.SetupAndStartLevel();
    GameManager::Instance()->SetCurrentCoin(1234);
    GameManager::Instance()->InCreaseEgg(2);
    UnitUi& coins = *Hud().currentCoinUnit;
    EXPECT_EQ(coins.displayText->text(), "1234");
    EXPECT_EQ(Hud().currentEggUnit->displayText->text(), std::to_string(GameManager::Instance()->currentEgg));

    Transform& icon = coins.icon->transform();
    coins.PunchScale();
    float widest = 1;
    // Eight frames at 60 a second last about 0.133 s, just past the punch's 0.12 s, so the loop
    // catches the peak and still ends with the icon at rest.
    for (int i = 0; i < 8; ++i) {
        game.Step();
        widest = std::max(widest, icon.localScale().x);
        EXPECT_FLOAT_EQ(icon.localScale().z, 1) << "z is left alone";
    }
    EXPECT_GT(widest, 1.1f) << "the punch swells the icon";
    EXPECT_NEAR(widest, 1.3f, 0.05f);
    EXPECT_FLOAT_EQ(icon.localScale().x, 1) << "and ends where it began after 0.12 s";
}

TEST(UnitUi, TheCoinCounterIsLiftedAboveTheGiftPanelWhileItIsOpen) {
    TestGame game({});
    game.SetupAndStartLevel();
    UnitUi& coins = *Hud().currentCoinUnit;
    AbilityGiftEndCheckpoint& gift = *UiManager::Instance()->abilityGiftEndCheckpoint;
    EXPECT_FALSE(coins.myCanvas->overrideSorting);
    gift.gameObject().SetActive(true);
    EXPECT_TRUE(coins.myCanvas->overrideSorting);
    EXPECT_GT(coins.myCanvas->renderOrder(), gift.gameObject().GetComponentInParent<Canvas>()->renderOrder());
    gift.gameObject().SetActive(false);
    EXPECT_FALSE(coins.myCanvas->overrideSorting);
    EXPECT_FALSE(Hud().currentEggUnit->myCanvas->overrideSorting) << "only the coins are spent there";
}
