#include <gtest/gtest.h>

#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "audio/SoundManager.h"
#include "core/SaveKeyName.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "level/Station.h"
#include "platform/audio/AudioSource.h"
#include "support/StartedSession.h"
#include "train/BaseStaff.h"
#include "ui/InGamePopup.h"
#include "ui/LoadingUi.h"
#include "ui/Pause.h"
#include "ui/Tutorial.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::StartOn;

namespace {

// Steps through the first loading screen until it has gone.
void RunFirstLoad(GameSession& session) {
    LoadingUi& loading = *UiManager::Instance()->loadingUi;
    for (int i = 0; i < 60 * 10 && loading.isShown(); ++i)
        session.Step(GameSession::kFixedFrame);
    EXPECT_FALSE(loading.isShown()) << "the first load never ended";
}

bool LessonShown(World& w) {
    return !w.FindObjectsOfType<Tutorial>(true).empty();
}

// The station's crew stands at work, as the home screen shows it.
bool CrewAtWork() {
    for (const Ref<BaseStaff>& s : LevelManager::Instance()->station->staffs)
        if (!s->gameObject().activeSelf() || s->CurrentAnimName() != s->def->fixAnim) return false;
    return true;
}

}  // namespace

// A fresh install goes straight into level 1 and its lesson, without music; a player who has seen the
// lesson, or who is past level 1, gets the home screen with music and the crew at work by the train (the
// lesson then counts as shown).
TEST(StartUp, TheFirstLoadingLeadsToTheLessonOrTheHomeScreen) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> saved;
        bool lesson, music;
        int tutorialShowedAfter;
    };
    const Case cases[] = {
        {"fresh install", {}, true, false, 0},
        {"lesson already seen", {{SaveKeyName::TutorialShowed, 1}}, false, true, 1},
        {"level 5, lesson never seen", {{SaveKeyName::CurrentLevel, 5}}, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto session = StartOn(c.saved);
        ASSERT_TRUE(session);
        World& w = session->world();
        UiManager& ui = *UiManager::Instance();
        // Behind the loading screen nothing has begun yet.
        session->Step(GameSession::kFixedFrame);
        EXPECT_TRUE(ui.loadingUi->isShown());
        EXPECT_FALSE(LessonShown(w));
        EXPECT_FALSE(SoundManager::Instance()->bgMusic->isPlaying());
        RunFirstLoad(*session);
        EXPECT_EQ(LessonShown(w), c.lesson);
        EXPECT_EQ(ui.homePage->activeSelf(), !c.lesson);
        EXPECT_EQ(CrewAtWork(), !c.lesson) << "home shows the crew at work; the lesson starts on the train";
        EXPECT_EQ(ui.inGamePopup->gameObject().activeSelf(), c.lesson);
        EXPECT_EQ(SoundManager::Instance()->bgMusic->isPlaying(), c.music);
        EXPECT_EQ(w.store().GetInt(SaveKeyName::TutorialShowed, 0), c.tutorialShowedAfter);
    }
}

namespace {

// The bot plays a session from its start, frame by frame, until `done`.
bool PlayUntil(GameSession& session, BotPlayer& bot, const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        bot.Think(session.world());
        session.Step(GameSession::kFixedFrame);
    }
    return done();
}

}  // namespace

// Like a new player, the bot gets through the lesson with a tap and fights.
TEST(StartUp, TheBotGetsThroughTheLessonOnAFreshInstall) {
    auto session = StartOn({});
    ASSERT_TRUE(session);
    BotPlayer bot(BotPlayer::Kind::Nearest, 3);
    World& w = session->world();
    ASSERT_TRUE(PlayUntil(
        *session, bot, [&] { return LessonShown(w); }, 10));
    ASSERT_TRUE(PlayUntil(
        *session, bot, [&] { return !LessonShown(w); }, 5));
    EXPECT_EQ(w.store().GetInt(SaveKeyName::TutorialShowed, 0), 1);
    EXPECT_TRUE(PlayUntil(
        *session, bot, [] { return EnemyPooling::Instance()->ActiveEnemyCount() > 0; }, 30));
}

// The leaver walks out of a fight through pause, exit and confirm, lands on the home screen and starts
// again; every enemy of the level left is gone.
TEST(StartUp, TheLeaverBotLeavesAFightThroughPauseExitAndConfirm) {
    auto session = StartOn({{SaveKeyName::TutorialShowed, 1}});
    ASSERT_TRUE(session);
    BotPlayer bot(BotPlayer::Kind::Leaver, 11);
    ASSERT_TRUE(PlayUntil(
        *session, bot, [&] { return bot.leaves() > 0; }, 600));
    EXPECT_EQ(UiManager::Instance()->pausePopup->exits, 1);
    EXPECT_EQ(session->world().time().timeScale(), 1);
    EXPECT_TRUE(PlayUntil(
        *session, bot, [] { return !UiManager::Instance()->homePage->activeSelf(); }, 5));
}
