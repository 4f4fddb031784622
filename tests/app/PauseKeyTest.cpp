#include <gtest/gtest.h>

#include "abilities/SelectAbilityPopup.h"
#include "app/PauseKey.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/ui/Button.h"
#include "support/TestGame.h"
#include "ui/CountdownPause.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"
#include "ui/Popup.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::TestGame;

namespace {

UiManager& Ui() {
    return *UiManager::Instance();
}

// A level started from the home screen, its start offer open over the fight.
struct InLevel {
    TestGame game{{}};
    InLevel() {
        LevelManager::Instance()->SetupNewLevel();
        Ui().ChangeInGameToHome();
        game.Step();
        for (Button* b : game.world().FindObjectsOfType<Button>())
            if (b->gameObject().name() == "StartLevelButton" && b->gameObject().activeInHierarchy())
                b->Click();
        game.RunFor(4);
    }
    bool Fighting() {
        game.ChooseAbility();
        return game.RunUntil([] { return EnemyPooling::Instance()->ActiveEnemyCount() > 0; }, 30);
    }
    void Press() {
        PauseKey::Press();
        game.Step();
    }
};

}  // namespace

// In the fight the key pauses, and pressed again resumes through the countdown.
TEST(PauseKey, PausesTheFightAndResumesIt) {
    InLevel l;
    ASSERT_TRUE(l.Fighting());
    l.Press();
    ASSERT_TRUE(Ui().pausePopup->isOpen());
    EXPECT_EQ(l.game.world().time().timeScale(), 0);
    l.Press();
    EXPECT_FALSE(Ui().pausePopup->isOpen());
    EXPECT_TRUE(Ui().countdownPause->gameObject().activeSelf());
    l.game.RunFor(3.5f);
    EXPECT_EQ(l.game.world().time().timeScale(), 1);
}

// Over a popup that holds the game still the key does nothing: a pause there would end in the countdown,
// which lets time run behind the popup.
TEST(PauseKey, LeavesAPopupOverTheFightAlone) {
    {
        SCOPED_TRACE("the start offer");
        InLevel l;
        ASSERT_TRUE(Ui().selectAbilityPopup->gameObject().activeSelf());
        const float scale = l.game.world().time().timeScale();
        l.Press();
        EXPECT_FALSE(Ui().pausePopup->isOpen());
        EXPECT_EQ(l.game.world().time().timeScale(), scale);
        EXPECT_TRUE(Ui().selectAbilityPopup->gameObject().activeSelf());
    }
    {
        SCOPED_TRACE("the exit confirmation");
        InLevel l;
        ASSERT_TRUE(l.Fighting());
        l.Press();
        ASSERT_TRUE(Ui().pausePopup->isOpen());
        Ui().pausePopup->exitLevelButton->Click();
        l.game.Step();
        ASSERT_TRUE(Ui().confirmPopup->gameObject().activeSelf());
        l.Press();
        EXPECT_FALSE(Ui().pausePopup->isOpen());
        EXPECT_TRUE(Ui().confirmPopup->gameObject().activeSelf());
        EXPECT_EQ(l.game.world().time().timeScale(), 0);
    }
}
