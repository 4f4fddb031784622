/*
 * Works the game's screens through their buttons and checks what they show and which of them are
 * open. Each test builds an AtHome, which leaves a fresh game on the home screen, finds buttons by
 * object name, clicks them, and lets the game run where a screen needs time to change. The results
 * are read from the popups that the UiManager holds, and from the singletons behind them.
 */
#include <gtest/gtest.h>

#include "abilities/AbilitesSystem.h"
#include "abilities/SelectAbilityPopup.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Revival.h"
#include "progression/WinPopup.h"
#include "support/TestGame.h"
#include "ui/CountdownPause.h"
#include "ui/ExpProcessUI.h"
#include "ui/InGamePopup.h"
#include "ui/LoadingUi.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"
#include "ui/UnitUi.h"

using namespace rg;
using rgtest::TestGame;

namespace {

UiManager& Ui() {
    return *UiManager::Instance();
}

// Adds one for each entry equal to `id`, so a sound played twice counts twice.
int Count(SingleSoundFx id) {
    int n = 0;
    for (SingleSoundFx s : SoundManager::Instance()->played)
        n += s == id;
    return n;
}

// A game on the home screen, as the start sequence leaves it.
struct AtHome {
    TestGame game{{}};
    AtHome() {
        LevelManager::Instance()->SetupNewLevel();
        Ui().ChangeInGameToHome();
        game.Step();
    }
    Button& Find(const char* name) {
        for (Button* b : game.world().FindObjectsOfType<Button>())
            if (b->gameObject().name() == name) return *b;
        ADD_FAILURE() << "no active button " << name;
        static Button none;
        return none;
    }
};

}  // namespace

TEST(Screens, ThePlayButtonStartsTheLevelOnTheInGameScreen) {
    AtHome s;
    EXPECT_TRUE(Ui().homePage->activeSelf());
    s.Find("StartLevelButton").Click();
    s.game.Step();
    EXPECT_FALSE(Ui().homePage->activeSelf());
    EXPECT_TRUE(Ui().inGamePopup->gameObject().activeSelf());
    EXPECT_TRUE(Ui().selectAbilityPopup->gameObject().activeSelf());
    EXPECT_EQ(Ui().selectAbilityPopup->title->text(), "选择一个起始技能!");
}

TEST(Screens, TheHudShowsTheCountersLevelAndExperienceLabels) {
    AtHome s;
    s.Find("StartLevelButton").Click();
    s.game.Step();
    // The labels are read right after these calls with no step between, so setting a counter has
    // to update its label at once.
    GameManager::Instance()->SetCurrentCoin(57);
    GameManager::Instance()->SetCurrentEgg(3);
    InGamePopup& hud = *Ui().inGamePopup;
    EXPECT_EQ(hud.currentCoinUnit->displayText->text(), "57");
    EXPECT_EQ(hud.currentEggUnit->displayText->text(), "3");
    EXPECT_EQ(hud.currentCoinUnit->icon->sprite(), "icon_coin");
    EXPECT_EQ(hud.currentEggUnit->icon->sprite(), "icon_egg");
    EXPECT_EQ(Ui().levelLabel->text(), "关卡 1");
    EXPECT_EQ(hud.expProcessUi->levelText->text(), "Lv.1");
}

TEST(Screens, AStoppedReelTakesAnAbilityAndTheOfferCloses) {
    AtHome s;
    s.Find("StartLevelButton").Click();
    s.game.Step();
    s.game.RunFor(4);  // the reels spin and stop
    s.Find("Reel1").Click();
    EXPECT_EQ(AbilitesSystem::Instance()->TakenCount(), 1);
    // Taking the ability is seen at once, but the offer needs a moment to close, so the game runs
    // on before the check.
    s.game.RunFor(0.6f);
    EXPECT_FALSE(Ui().selectAbilityPopup->gameObject().activeSelf());
}

// Pause stops time; resume runs the 3-2-1 countdown on real time, then time runs again.
TEST(Screens, PauseHoldsTimeUntilTheCountdownAfterResumeEnds) {
    AtHome s;
    s.Find("StartLevelButton").Click();
    s.game.Step();
    s.Find("PauseButton").Click();
    EXPECT_EQ(s.game.world().time().timeScale(), 0);
    ASSERT_TRUE(Ui().pausePopup->isOpen());
    s.Find("ContinueButton").Click();
    EXPECT_FALSE(Ui().pausePopup->isOpen());
    CountdownPause& countdown = *Ui().countdownPause;
    EXPECT_TRUE(countdown.gameObject().activeSelf());
    EXPECT_EQ(countdown.textMesh->text(), "3");
    // Each number stands for one second, so 2.5 seconds in the third one shows. The 0.6 after it
    // makes 3.1, just past the end, and time runs again.
    s.game.RunFor(2.5f);
    EXPECT_EQ(countdown.textMesh->text(), "1");
    EXPECT_EQ(s.game.world().time().timeScale(), 0);
    s.game.RunFor(0.6f);
    EXPECT_EQ(s.game.world().time().timeScale(), 1);
    EXPECT_FALSE(countdown.gameObject().activeSelf());
    // One sound per number: the normal one for 3 and 2, the last one for 1.
    EXPECT_EQ(Count(SingleSoundFx::CountdownNormal), 2);
    EXPECT_EQ(Count(SingleSoundFx::CountdownLast), 1);
}

TEST(Screens, ContinueOnTheResultsStartsTheNextLevel) {
    AtHome s;
    s.Find("StartLevelButton").Click();
    s.game.Step();
    // Counted after the first level's start offer has been shown, so the next one shown is the
    // next level's.
    int offers = Ui().selectAbilityPopup->shownCount;
    Ui().selectAbilityPopup->CloseOnly();
    // Opens the results directly, so the test does not have to win a level first.
    Ui().winPopup->Show(true);
    EXPECT_EQ(Ui().winPopup->titleText->text(), "胜利");
    // The button is not there as soon as the popup opens, so the test waits for it, up to 5
    // seconds.
    ASSERT_TRUE(
        s.game.RunUntil([] { return Ui().winPopup->noThankButton->gameObject().activeInHierarchy(); }, 5));
    s.Find("NoThankButton").Click();
    s.game.Step();
    EXPECT_FALSE(Ui().winPopup->gameObject().activeSelf());
    EXPECT_TRUE(Ui().loadingUi->isShown());
    ASSERT_TRUE(s.game.RunUntil([&] { return Ui().selectAbilityPopup->shownCount > offers; }, 10));
    // The wait ends as soon as the count goes up, so this catches an offer that is shown twice in
    // the same frame.
    EXPECT_EQ(Ui().selectAbilityPopup->shownCount, offers + 1);  // the next level's start offer
}

TEST(Screens, NoThanksOnTheRevivalShowsTheLoss) {
    AtHome s;
    s.Find("StartLevelButton").Click();
    s.game.Step();
    Ui().selectAbilityPopup->CloseOnly();
    // Opens the revival offer directly, without the train having to be lost in a fight.
    Ui().ShowRevivePopup();
    s.game.Step();
    s.Find("CloseButton").Click();
    EXPECT_FALSE(Ui().revivalPopup->gameObject().activeSelf());
    EXPECT_TRUE(Ui().winPopup->gameObject().activeSelf());
    // The win and the loss share one popup, so being open is not enough: the flag and the title
    // tell which of the two is shown.
    EXPECT_FALSE(Ui().winPopup->isWin);
    EXPECT_EQ(Ui().winPopup->titleText->text(), "你死了!");
}
