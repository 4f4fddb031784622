#include <gtest/gtest.h>

#include "abilities/SelectAbilityPopup.h"
#include "audio/SoundManager.h"
#include "audio/SoundToggle.h"
#include "core/SaveKeyName.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ISAdsManager.h"
#include "support/TestGame.h"
#include "ui/CountdownPause.h"
#include "ui/InGamePopup.h"
#include "ui/LoadingUi.h"
#include "ui/Pause.h"
#include "ui/Popup.h"
#include "ui/PopupMessages.h"
#include "ui/SettingPopup.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::TestGame;

namespace {

UiManager& Ui() {
    return *UiManager::Instance();
}

int Played(SingleSoundFx id) {
    int n = 0;
    for (SingleSoundFx s : SoundManager::Instance()->played)
        n += s == id;
    return n;
}

// A game on the home screen, as the loading leaves it; `Tap` presses an active button as a finger would.
struct Screens {
    TestGame game{{}};
    Screens() {
        LevelManager::Instance()->SetupNewLevel();
        Ui().ChangeInGameToHome();
        game.Step();
    }
    void Tap(const char* name) {
        for (Button* b : game.world().FindObjectsOfType<Button>())
            if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) {
                b->Click();
                game.Step();
                return;
            }
        ADD_FAILURE() << "no active button " << name;
    }
    // Into a fight: the start button, the start offer taken, the first turn's enemies on the field.
    void Fight() {
        Tap("StartLevelButton");
        game.RunFor(4);
        game.ChooseAbility();
        ASSERT_TRUE(game.RunUntil([] { return EnemyPooling::Instance()->ActiveEnemyCount() > 0; }, 30));
    }
};

}  // namespace

// Both shops are coming soon: the notice with one button "好" that only closes.
TEST(HomeScreen, EachShopButtonShowsTheComingSoonNotice) {
    for (const char* shop : {"GunShopButton", "SkinShopButton"}) {
        SCOPED_TRACE(shop);
        Screens s;
        s.Tap(shop);
        Popup& popup = *Ui().confirmPopup;
        ASSERT_TRUE(popup.gameObject().activeSelf());
        EXPECT_EQ(popup.titleText->text(), "布告");
        EXPECT_EQ(popup.contentText->text(), PopupMessages::ComingSoon);
        EXPECT_EQ(popup.yesText->text(), "好");
        EXPECT_FALSE(popup.cancelButton->gameObject().activeSelf());
        s.Tap("ConfirmButton");
        EXPECT_FALSE(popup.gameObject().activeSelf());
        EXPECT_TRUE(Ui().homePage->activeSelf());
    }
}

// The settings popup shows the build's version, switches a setting (stored under its name) and closes
// with its animation.
TEST(SettingsPopup, ShowsTheVersionSwitchesMusicAndCloses) {
    Screens s;
    s.Tap("SettingButton");
    ASSERT_TRUE(Ui().settingPopup->activeSelf());
    SettingPopup& settings = *Ui().settingPopup->GetComponent<SettingPopup>();
    EXPECT_EQ(settings.verText->text().rfind("Ver ", 0), 0u);
    EXPECT_GT(settings.verText->text().size(), 4u);
    s.Tap("MusicToggle");
    EXPECT_EQ(s.game.world().store().GetInt("BgMusicValue", 1), 0);
    EXPECT_EQ(SoundManager::Instance()->bgMusicValue, 0);
    s.Tap("MusicToggle");
    EXPECT_EQ(s.game.world().store().GetInt("BgMusicValue", 0), 1);
    s.Tap("CloseButton");
    EXPECT_TRUE(Ui().settingPopup->activeSelf());  // "Deactive" plays first
    s.game.RunFor(0.5f);
    EXPECT_FALSE(Ui().settingPopup->activeSelf());
}

// Pause, continue: the ContinueGame interstitial is asked for, then 3-2-1 on real time with the last tone
// different, then play resumes.
TEST(PauseFlow, ContinueCountsThreeTwoOneThenPlayResumes) {
    Screens s;
    s.Fight();
    s.Tap("PauseButton");
    EXPECT_EQ(s.game.world().time().timeScale(), 0);
    ASSERT_TRUE(Ui().pausePopup->isOpen());
    const int normal = Played(SingleSoundFx::CountdownNormal), last = Played(SingleSoundFx::CountdownLast);
    s.Tap("ContinueButton");
    EXPECT_EQ(ISAdsManager::Instance()->interstitialsAsked.back(), InterAdType::ContinueGame);
    CountdownPause& countdown = *Ui().countdownPause;
    std::vector<std::string> shown;
    while (countdown.gameObject().activeSelf()) {
        if (shown.empty() || shown.back() != countdown.textMesh->text())
            shown.push_back(countdown.textMesh->text());
        EXPECT_EQ(s.game.world().time().timeScale(), 0);
        s.game.Step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(Played(SingleSoundFx::CountdownNormal), normal + 2);
    EXPECT_EQ(Played(SingleSoundFx::CountdownLast), last + 1);
    EXPECT_EQ(s.game.world().time().timeScale(), 1);
}

// Pause, exit, cancel: the pause popup comes back and the level goes on; pause, exit, confirm: home, the
// level's enemies gone, the save intact, the next level set up afresh.
TEST(PauseFlow, ExitThenCancelOrConfirm) {
    struct Case {
        const char* tap;
        bool leaves;
    };
    for (const Case& c : {Case{"ConfirmButton", false}, Case{"CancelButton", true}}) {
        SCOPED_TRACE(c.tap);
        Screens s;
        s.game.world().store().SetInt(SaveKeyName::CurrentCoin, 321);
        s.Fight();
        s.Tap("PauseButton");
        s.Tap("ExitLevelButton");
        EXPECT_FALSE(Ui().pausePopup->isOpen());
        ASSERT_TRUE(Ui().confirmPopup->gameObject().activeSelf());
        EXPECT_EQ(Ui().confirmPopup->titleText->text(), "退出本关");
        s.Tap(c.tap);
        EXPECT_FALSE(Ui().confirmPopup->gameObject().activeSelf());
        if (!c.leaves) {
            EXPECT_TRUE(Ui().pausePopup->isOpen());
            EXPECT_EQ(s.game.world().time().timeScale(), 0);
            EXPECT_GT(EnemyPooling::Instance()->ActiveEnemyCount(), 0);
            continue;
        }
        EXPECT_EQ(ISAdsManager::Instance()->interstitialsAsked.back(), InterAdType::ExitGame);
        EXPECT_EQ(s.game.world().time().timeScale(), 1);
        EXPECT_TRUE(Ui().loadingUi->isShown()) << "the level is set up afresh behind the loading screen";
        s.game.RunFor(3);
        EXPECT_TRUE(Ui().homePage->activeSelf());
        EXPECT_FALSE(Ui().inGamePopup->gameObject().activeSelf());
        EXPECT_EQ(EnemyPooling::Instance()->ActiveEnemyCount(), 0);
        EXPECT_TRUE(EnemyPooling::Instance()->enemies.empty());
        EXPECT_EQ(s.game.world().store().GetInt(SaveKeyName::CurrentCoin, 0), 321);
        EXPECT_EQ(s.game.world().store().GetInt(SaveKeyName::CurrentLevel, 0), 1);
        EXPECT_EQ(LevelManager::Instance()->enemySpawnedCount, 0);
        // Home again: the start button plays the level from its start.
        s.Tap("StartLevelButton");
        EXPECT_TRUE(Ui().selectAbilityPopup->gameObject().activeSelf());
    }
}
