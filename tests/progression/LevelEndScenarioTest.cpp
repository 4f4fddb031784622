#include <gtest/gtest.h>

#include <algorithm>

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityController.h"
#include "abilities/SelectAbilityPopup.h"
#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "enemies/EnemyPooling.h"
#include "enemies/ExpsPooling.h"
#include "level/LevelManager.h"
#include "level/ParallaxManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollReel.h"
#include "pooling/DamageTextActivePooling.h"
#include "pooling/EnemyBulletActivePooling.h"
#include "pooling/FloatingText.h"
#include "pooling/ObjectPooling.h"
#include "pooling/TextMeshActivePooling.h"
#include "progression/Revival.h"
#include "progression/WinPopup.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/CountdownPause.h"
#include "ui/InGamePopup.h"
#include "ui/LoadingUi.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::CsvHeader;
using rgtest::CsvLine;
using rgtest::TestGame;

namespace {

UiManager& Ui() {
    return *UiManager::Instance();
}
AbilitesSystem& Abilities() {
    return *AbilitesSystem::Instance();
}
int LiveEnemies() {
    return EnemyPooling::Instance()->ActiveEnemyCount();
}

// One long checkpoint of tough walkers that come for the train: the gun cannot clear them in time.
TestGame::Options ToughWalkers() {
    TestGame::Options o;
    o.levelCsv = CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,6,1,40", "300") +
                 CsvLine("L2,CP1,W1,T1", ",,", "1,6,1,40", "300");
    o.beforeBuild = [](World& w) { w.store().SetInt(SaveKeyName::CurrentLevel, 1); };
    return o;
}

}  // namespace

TEST(LevelEnd, ADeclinedRevivalLosesAndTheNextLevelStartsCleanAndPlays) {
    TestGame game(ToughWalkers());
    game.SetupAndStartLevel().ChooseAbility();
    TrainController& train = *TrainController::Instance();
    // One hit is enough: the walkers destroy the train as soon as they reach it.
    train.SetCurrentHp(1);

    ASSERT_TRUE(game.RunUntil([] { return Ui().revivalPopup->gameObject().activeSelf(); }, 90))
        << "the walkers never brought the train down";
    EXPECT_LE(train.currentHp, 0);
    EXPECT_EQ(game.world().time().timeScale(), 0) << "the game stands still behind the offer";
    ASSERT_GT(LiveEnemies(), 0);
    game.Step(10);
    game.Tap(*Ui().revivalPopup->closeButton);

    WinPopup& results = *Ui().winPopup;
    ASSERT_TRUE(results.gameObject().activeSelf());
    EXPECT_FALSE(results.isWin);
    EXPECT_EQ(game.world().time().timeScale(), 1) << "declining lets the clock run again";
    EXPECT_EQ(LiveEnemies(), 0) << "the level's enemies are put away";
    game.RunFor(1);
    EXPECT_EQ(LiveEnemies(), 0) << "and none comes behind the results";
    game.Tap(*results.replayButton);
    EXPECT_FALSE(results.gameObject().activeSelf());
    ASSERT_TRUE(Ui().loadingUi->isShown());

    // The loading screen hands over to the next level's start offer.
    SelectAbilityPopup& offer = *Ui().selectAbilityPopup;
    ASSERT_TRUE(game.RunUntil([&] { return offer.isShowed && offer.isStartSelect; }, 10));
    EXPECT_EQ(game.world().time().timeScale(), 1);
    EXPECT_EQ(LiveEnemies(), 0) << "no enemy of the lost level";
    EXPECT_TRUE(EnemyPooling::Instance()->enemies.empty());
    ObjectPooling& pools = *ObjectPooling::Instance();
    ASSERT_TRUE(pools.enemyBulletFxPooling);
    for (const auto& [kind, sub] : pools.enemyBulletFxPooling->poolingDicts)
        EXPECT_EQ(sub->activeCount(), 0u) << "no enemy bullet in flight";
    EXPECT_EQ(TextMeshActivePooling::Instance()->activeCount(), 0u);
    EXPECT_EQ(DamageTextActivePooling::Instance()->activeCount(), 0u);
    EXPECT_EQ(ExpsPooling::Instance()->ActiveSeedCount(), 0);
    EXPECT_GT(train.currentHp, 0) << "a new train";
    EXPECT_EQ(GameManager::Instance()->coinLostInLevel, 0);

    // Its reels spin and stop, and a tap on one takes the ability.
    AbilityController& reel = *Abilities().scrollers[2];
    const float before = reel.scroller->scrollPosition();
    game.Step(5);
    EXPECT_NE(reel.scroller->scrollPosition(), before) << "the reels spin";
    ASSERT_TRUE(game.RunUntil([&] { return reel.buttonInteractable(); }, 6)) << "the reels stop";
    game.Step(2);
    const int taken = Abilities().TakenCount();
    game.Tap(reel);
    EXPECT_EQ(Abilities().TakenCount(), taken + 1);
    ASSERT_TRUE(game.RunUntil([&] { return !offer.isShowed; }, 3));

    // The level plays: the train travels and its turn brings its six walkers, every one of them counted.
    ASSERT_TRUE(game.RunUntil([] { return ParallaxManager::Instance()->isCanParallax; }, 10));
    ASSERT_TRUE(game.RunUntil([] { return LiveEnemies() == 6; }, 15));
    EXPECT_EQ(LevelManager::Instance()->enemySpawnedCount, 6);
    EXPECT_FALSE(GameManager::IsPauseGame());
}

// The pause button pressed in the very frame the train goes down, before or after the killing hit: the
// destruction plays through to the revival offer (the first time) or the loss (after a revival), never
// into a pause that stands under the input barrier with the game stopped. The next level then plays, and
// pauses and resumes, as any level does.
TEST(LevelEnd, APauseInTheFrameOfTheTrainsFallGivesWayToItsDestruction) {
    struct Case {
        const char* name;
        bool revivedBefore;  // this fall is the final one: the revival was taken earlier in the level
        bool pauseFirst;     // the press comes before the killing hit in the frame
    };
    for (const Case& c :
         {Case{"final fall, pause first", true, true}, Case{"final fall, pause after the hit", true, false},
          Case{"first fall, pause first", false, true},
          Case{"first fall, pause after the hit", false, false}}) {
        SCOPED_TRACE(c.name);
        TestGame game(ToughWalkers());
        World& w = game.world();
        game.SetupAndStartLevel().ChooseAbility();
        Ui().ChangeHomeToInGame();  // the HUD, with its pause button, as the home's play button shows it
        ASSERT_TRUE(game.RunUntil([] { return LiveEnemies() > 0; }, 30));
        TrainController& train = *TrainController::Instance();
        auto fall = [&] { train.TakeDamage(train.currentHp, false); };
        if (c.revivedBefore) {
            fall();
            ASSERT_TRUE(game.RunUntil([] { return Ui().revivalPopup->gameObject().activeSelf(); }, 10));
            game.Tap(*Ui().revivalPopup->watchAdsButton);
            ASSERT_TRUE(game.RunUntil([&] { return w.time().timeScale() == 1; }, 10))
                << "revived, play resumes";
            ASSERT_GT(train.currentHp, 0);
        }

        Button& pause = *Ui().inGamePopup->pauseButton;
        if (c.pauseFirst) {
            pause.Click();
            fall();
        } else {
            fall();
            pause.Click();
        }
        game.Step();
        EXPECT_FALSE(Ui().pausePopup->isOpen()) << "no pause over the falling train";
        EXPECT_EQ(w.time().timeScale(), 1) << "the destruction plays";

        if (c.revivedBefore) {
            ASSERT_TRUE(game.RunUntil([] { return Ui().winPopup->gameObject().activeSelf(); }, 10))
                << "the loss never showed";
        } else {
            ASSERT_TRUE(game.RunUntil([] { return Ui().revivalPopup->gameObject().activeSelf(); }, 10))
                << "the revival was never offered";
            EXPECT_FALSE(Ui().barrierShown());
            game.Tap(*Ui().revivalPopup->closeButton);
            ASSERT_TRUE(Ui().winPopup->gameObject().activeSelf());
        }
        EXPECT_FALSE(Ui().winPopup->isWin);
        EXPECT_FALSE(Ui().barrierShown()) << "the results take taps";
        EXPECT_FALSE(Ui().pausePopup->isOpen());
        EXPECT_EQ(w.time().timeScale(), 1);
        game.Tap(*Ui().winPopup->replayButton);

        // The next level: its start offer at time scale 1, then a pause and its continue work as ever.
        SelectAbilityPopup& offer = *Ui().selectAbilityPopup;
        ASSERT_TRUE(game.RunUntil([&] { return offer.isShowed && offer.isStartSelect; }, 10));
        EXPECT_EQ(w.time().timeScale(), 1);
        EXPECT_GT(train.currentHp, 0);
        game.ChooseAbility();
        ASSERT_TRUE(game.RunUntil([] { return LiveEnemies() > 0; }, 30));
        game.Tap(pause);
        ASSERT_TRUE(Ui().pausePopup->isOpen());
        EXPECT_EQ(w.time().timeScale(), 0);
        game.Tap(*Ui().pausePopup->continueButton);
        EXPECT_FALSE(Ui().pausePopup->isOpen());
        game.RunFor(3.5f);
        EXPECT_FALSE(Ui().countdownPause->gameObject().activeSelf());
        EXPECT_EQ(w.time().timeScale(), 1);
        EXPECT_FALSE(GameManager::IsPauseGame());
    }
}
