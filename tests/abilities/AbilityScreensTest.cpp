/*
 * Plays the ability offer, the gift panel and the pause list through a simulated game, stepping
 * frames and tapping components. The small helpers look the singletons up afresh on each call and
 * dereference them unchecked, so a TestGame must exist before they are used.
 * SpinStopAndTakeTheMiddle holds the checks shared by both kinds of offer: the first test runs it
 * on the start offer, then again on a level-up offer in the same game. The pause list test needs
 * no game, since it calls a static function.
 */
#include <gtest/gtest.h>

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityGift.h"
#include "abilities/AbilityGiftEndCheckpoint.h"
#include "abilities/AbilityListUI.h"
#include "abilities/SelectAbilityPopup.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollReel.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"
#include "support/TestGame.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::TestGame;

namespace {

AbilitesSystem& Abilities() {
    return *AbilitesSystem::Instance();
}
SelectAbilityPopup& Offer() {
    return *UiManager::Instance()->selectAbilityPopup;
}
AbilityController& Reel(int i) {
    return *Abilities().scrollers[static_cast<size_t>(i)];
}

void Tap(TestGame& game, const Component& element) {
    game.Tap(element);
}

// Watches an open offer until its right-hand reel stops: every reel rests on its last cell, left to right,
// and no pick opens before the last stop. Then taps the middle reel.
void SpinStopAndTakeTheMiddle(TestGame& game) {
    // A failed ASSERT leaves this helper but not the test that called it, which runs on with its
    // next statement.
    ASSERT_TRUE(Offer().isShowed);
    ASSERT_EQ(Abilities().selectAbilities.size(), 3u);
    // -1 stands for not stopped yet; after that the entry is the frame in which the reel was first
    // seen at rest. The loop gives up after 360 frames.
    float stoppedAt[3] = {-1, -1, -1};
    bool picksBeforeLast = false, hintBeforeLast = false;
    for (int frame = 0; frame < 60 * 6 && stoppedAt[2] < 0; ++frame) {
        game.Step();
        for (int i = 0; i < 3; ++i) {
            AbilityController& reel = Reel(i);
            // All four conditions are needed: the current ability is the one drawn for this slot,
            // the text shown agrees with it, no snap is under way, and the scroll has left 0. The
            // last one keeps a reel still at its starting position from counting as stopped.
            bool rests = reel.currentAbility.abilityType ==
                             Abilities().selectAbilities[static_cast<size_t>(i)].abilityType &&
                         reel.nameText->text() == reel.currentAbility.name && !reel.scroller->snapping() &&
                         reel.scroller->scrollPosition() > 0;
            if (stoppedAt[i] < 0 && rests) stoppedAt[i] = static_cast<float>(frame);
        }
        // Judged after this frame's stops are recorded, so picks may open in the very frame in
        // which the third reel comes to rest.
        if (stoppedAt[2] < 0 && (Reel(0).buttonInteractable() || Reel(1).buttonInteractable()))
            picksBeforeLast = true;
        if (stoppedAt[2] < 0 && Offer().selectAbilityTextObj->activeSelf()) hintBeforeLast = true;
    }
    // Compared with 0 and not -1, so a reel that already rests in the first frame fails as well.
    ASSERT_GT(stoppedAt[2], 0) << "the right-hand reel never stopped";
    EXPECT_LT(stoppedAt[0], stoppedAt[1]);
    EXPECT_LT(stoppedAt[1], stoppedAt[2]);
    EXPECT_FALSE(picksBeforeLast) << "no pick before the right-hand reel stops";
    EXPECT_FALSE(hintBeforeLast) << "no hint to tap while the reels spin";
    game.Step(2);
    EXPECT_EQ(Offer().selectAbilityTextObj->activeSelf(), !Offer().isStartSelect)
        << "a level-up offer asks for a tap once its reels stop; the start offer never does";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Reel(i).buttonInteractable());
        EXPECT_EQ(Reel(i).currentAbility.abilityType, Reel(i)._data.back().abilityType)
            << "rests on its last cell";
    }
    EXPECT_TRUE(Offer().claimAllButton->gameObject().activeSelf());

    const AbilityType middle = Reel(1).currentAbility.abilityType;
    // Read before the tap and compared as a difference, because the ability may already have a
    // level, for instance from the first offer when the helper runs a second time.
    const int before = Abilities().LevelOf(middle);
    Tap(game, Reel(1));
    EXPECT_EQ(Abilities().LevelOf(middle), before + 1) << "the tap takes the ability under the reel";
    EXPECT_FALSE(Reel(0).buttonInteractable()) << "one pick per offer";
    // The two checks, at 0.3 s and 0.5 s after the tap, bracket the closing time of 0.4 s.
    game.RunFor(0.3f);
    EXPECT_TRUE(Offer().isShowed);
    game.RunFor(0.2f);
    EXPECT_FALSE(Offer().isShowed) << "closed 0.4 s after the tap";
}

}  // namespace

TEST(AbilityScreens, ALevelUpOfferSpinsStopsLeftToRightAndATapTakesTheAbilityUnderTheReel) {
    TestGame game({});
    game.SetupAndStartLevel();  // the start offer opens
    SpinStopAndTakeTheMiddle(game);
    // The start offer hands on to the crew's departure and the checkpoint's start.
    ASSERT_TRUE(game.RunUntil([] { return LevelManager::Instance()->enemySpawnedCount > 0; }, 15));
    EXPECT_FALSE(GameManager::IsPauseGame());

    // A level-up during the first wave's pull: the offer comes after 1 s, the level goes on after the pick.
    GameManager& gm = *GameManager::Instance();
    gm.currentTrainLevel = 2;
    gm.levelTrainIncreased = 1;
    gm.ShowSelectAbility(1);
    // Just past the 1 s delay: the offer must be open when the helper starts, but its reels must
    // not have stopped yet.
    game.RunFor(1.05f);
    SpinStopAndTakeTheMiddle(game);
    EXPECT_FALSE(GameManager::IsPauseGame());
    EXPECT_TRUE(game.world().tweens().IsTweening(TweenId("DelayNextWave")))
        << "the level resumes with the next wave";
}

TEST(AbilityScreens, TheRemainingTextCountsDownTheWaitingLevelUps) {
    TestGame game({});
    GameManager::Instance()->currentTrainLevel = 4;
    // The same popup is shown again without being closed, so the last round also proves that a
    // text switched on for 2 and 1 is hidden again at 0. The title names the train's level, 4, and
    // does not change with the remaining count.
    for (int remaining : {2, 1, 0}) {
        Offer().Show(false, remaining, 0);
        Text& text = *Offer().abilityRemainingText;
        if (remaining > 0) {
            EXPECT_TRUE(text.gameObject().activeSelf());
            EXPECT_EQ(text.text(), "剩余能力: " + std::to_string(remaining));
        } else {
            EXPECT_FALSE(text.gameObject().activeSelf());
        }
        EXPECT_EQ(Offer().title->text(), "您在这场战斗中达到了4级!");
    }
    Offer().Show(true, 0);
    EXPECT_EQ(Offer().title->text(), "选择一个起始技能!");
}

TEST(AbilityScreens, GiftCardsShowPricesOrTheVideoMarkAndRefreshAfterAPurchase) {
    TestGame game({});
    GameManager& gm = *GameManager::Instance();
    AbilityGiftEndCheckpoint& panel = *UiManager::Instance()->abilityGiftEndCheckpoint;
    // The amount matters: 70 coins must pay for the first card and leave too few for the second,
    // or the video mark expected below would not appear.
    gm.SetCurrentCoin(70);
    bool continued = false;
    panel.Show([&] { continued = true; });
    game.RunFor(1);
    AbilityGift& boost = *panel.abilityGifts[0];
    AbilityGift& health = *panel.abilityGifts[1];
    EXPECT_EQ(panel.giftCount, 2) << "one gun unlocked: no gun card";
    EXPECT_FALSE(panel.abilityGifts[2]->gameObject().activeSelf());
    EXPECT_EQ(boost.priceText->text(), std::to_string(boost.price) + "<sprite=0>");
    EXPECT_FALSE(boost.adsObj->activeSelf());
    // One tap takes the coins and hides the card, while the gift itself waits in
    // abilityGiftSelects until the panel has continued.
    Tap(game, boost);
    EXPECT_EQ(gm.currentCoin, 70 - boost.price);
    EXPECT_FALSE(boost.gameObject().activeSelf());
    EXPECT_EQ(Abilities().abilityGiftSelects.size(), 1u) << "applied at the upgrade, not now";
    EXPECT_TRUE(health.adsObj->activeSelf()) << "the coins left do not pay for it";
    EXPECT_FALSE(health.priceText->gameObject().activeSelf());
    // Leaving after a purchase runs the station's repair first, which ends by continuing.
    game.RunFor(1);
    Tap(game, *panel.nextCheckpointButton);
    EXPECT_FALSE(continued);
    EXPECT_TRUE(game.RunUntil([&] { return continued; }, 10));
    EXPECT_TRUE(Abilities().abilityGiftSelects.empty());
}

// The scale does not simply fall as icons are added: 10 icons keep full size, 11 get 2/3, yet 15
// get 0.75.
TEST(AbilityScreens, ThePauseListShrinksPastTenIcons) {
    struct Case {
        int count;
        float scale;
    } cases[] = {{0, 1}, {10, 1}, {11, 2.0f / 3}, {15, 0.75f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AbilityListUI::ScaleFor(c.count), c.scale) << c.count;
}
