#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "abilities/SelectAbilityPopup.h"
#include "core/SaveKeyName.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/FirebaseAnalyticEvent.h"
#include "support/TestGame.h"
#include "ui/FloatingJoystick.h"
#include "ui/Tutorial.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::TestGame;

namespace {

UiManager& Ui() {
    return *UiManager::Instance();
}

// Level 1 on a fresh install: the tutorial is due.
TestGame::Options TutorialDue() {
    TestGame::Options o;
    o.beforeBuild = [](World& w) { w.store().SetInt(SaveKeyName::TutorialShowed, 0); };
    return o;
}

Tutorial* Lesson(World& w) {
    auto all = w.FindObjectsOfType<Tutorial>(true);
    return all.empty() ? nullptr : all.front();
}

size_t IndexOf(const std::deque<std::string>& events, const std::string& name) {
    return static_cast<size_t>(std::find(events.begin(), events.end(), name) - events.begin());
}

}  // namespace

// A tap in the first 0.2 s does nothing; the hand then presses and drags the stick (the gun aims with it);
// the next tap ends the lesson at once: stored as shown, the overlay gone, the steps reported, the stick
// given back to the player with its background hidden, and the first checkpoint under way.
TEST(TutorialLesson, DeadTimeThenTheHandAimsThenATapStartsTheLevel) {
    TestGame game(TutorialDue());
    Ui().ChangeHomeToInGame();
    game.SetupAndStartLevel();
    World& w = game.world();
    Tutorial* lesson = Lesson(w);
    ASSERT_TRUE(lesson);
    EXPECT_FALSE(Ui().selectAbilityPopup->gameObject().activeSelf());  // the lesson replaces the start offer
    FloatingJoystick& stick = *Ui().joystick;
    EXPECT_FALSE(stick.receivesTouches());

    game.RunFor(Tutorial::kDeadTime - 0.05f);
    lesson->myButton->Click();
    EXPECT_EQ(Lesson(w), lesson);
    EXPECT_FALSE(lesson->isInTutorial);
    EXPECT_EQ(w.store().GetInt(SaveKeyName::TutorialShowed, 0), 0);

    game.RunFor(1.5f);
    ASSERT_TRUE(lesson->isInTutorial);
    EXPECT_TRUE(stick.HasInput());  // the hand drives the stick
    EXPECT_EQ(lesson->handAnim->currentState(), "Move");

    lesson->myButton->Click();
    EXPECT_EQ(w.store().GetInt(SaveKeyName::TutorialShowed, 0), 1);
    EXPECT_TRUE(stick.receivesTouches());
    EXPECT_FALSE(stick.HasInput());
    EXPECT_FALSE(stick.background->gameObject().activeSelf());
    game.Step();
    EXPECT_EQ(Lesson(w), nullptr);
    const auto& events = FirebaseAnalyticEvent::Instance()->pushed;
    // Each with the app version (1.0.0 in the shipped data).
    const size_t start = IndexOf(events, "TUTORIAL_START_100"), step = IndexOf(events, "TUTORIAL_STEP_1_100"),
                 done = IndexOf(events, "TUTORIAL_COMPLETE_100");
    EXPECT_LT(start, step);
    EXPECT_EQ(step + 1, done);
    ASSERT_LT(done, events.size());
    EXPECT_TRUE(game.RunUntil([] { return EnemyPooling::Instance()->ActiveEnemyCount() > 0; }, 30))
        << "the first checkpoint never began";
}

// Leaving the lesson unfinished (the app quit) keeps it due: the next start of level 1 shows it again.
TEST(TutorialLesson, AnUnfinishedLessonIsShownAgain) {
    TestGame game(TutorialDue());
    Ui().ChangeHomeToInGame();
    game.SetupAndStartLevel();
    game.RunFor(1);
    EXPECT_EQ(game.world().store().GetInt(SaveKeyName::TutorialShowed, 0), 0);
    ASSERT_TRUE(Lesson(game.world()));
    game.world().Destroy(&Lesson(game.world())->gameObject());
    game.Step();
    LevelManager::Instance()->StartLevel();
    game.Step();
    EXPECT_TRUE(Lesson(game.world()));
}

// On any screen shape: the hint stands at the bottom of the screen, clear of the lit opening over the gun,
// and the hand's press shows the stick's background right under the hand.
TEST(TutorialLesson, TheHintSitsAtTheBottomAndThePressShowsUnderTheHand) {
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1080, 1920}, Vec2{1440, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        TestGame::Options o = TutorialDue();
        o.beforeBuild = [screen](World& w) {
            w.SetScreenSize(screen);
            w.store().SetInt(SaveKeyName::TutorialShowed, 0);
        };
        TestGame game(o);
        Ui().ChangeHomeToInGame();
        game.SetupAndStartLevel();
        Tutorial* lesson = Lesson(game.world());
        ASSERT_TRUE(lesson);
        game.RunUntil([&] { return lesson->isInTutorial; }, 1);
        game.Step();

        const UiRect hint =
            lesson->transform().Find("Hint")->gameObject().GetComponent<RectTransform>()->screenRect();
        const UiRect opening = lesson->bgRect->parentRect()->screenRect();
        EXPECT_GE(hint.y, 0);
        EXPECT_LT(hint.y + hint.height, screen.y * 0.25f);
        EXPECT_TRUE(hint.y + hint.height < opening.y || hint.y > opening.y + opening.height);

        FloatingJoystick& stick = *Ui().joystick;
        ASSERT_TRUE(stick.background->gameObject().activeSelf());
        const Vec2 hand =
            lesson->handSkeleton->gameObject().GetComponent<RectTransform>()->screenRect().center();
        const Vec2 under = stick.background->screenRect().center();
        EXPECT_NEAR(under.x, hand.x, 40);
        EXPECT_NEAR(under.y, hand.y, 40);
    }
}
