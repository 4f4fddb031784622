/*
 * Drives the revival offer to each of its ends: the countdown running out, a failed video, a
 * refusal and a watched video. Each test builds a Destroyed, which starts a level, stops the
 * game's clock and opens the offer, then steps frames and reads the popup, the results, the sounds
 * and the tweens. As the time scale is 0 while the offer is up, its countdown has to run on real
 * time, and each way out has to clear its tweens or lead on to the loss or the revival.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/TweenID.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Revival.h"
#include "progression/WinPopup.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/CountdownPause.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::TestGame;

namespace {

UiManager& Ui() {
    return *UiManager::Instance();
}
Revival& Offer() {
    return *Ui().revivalPopup;
}
// Counts the entries for one sound in the list of played ones, so that a sound played twice is
// told from one played once.
int Played(SingleSoundFx id) {
    const auto& heard = SoundManager::Instance()->played;
    return static_cast<int>(std::count(heard.begin(), heard.end(), id));
}

// A level whose train has just been destroyed: the game stands still and the offer opens, as the train's
// destruction leaves it.
struct Destroyed {
    TestGame game{{}};
    // The offer is pointed at this copy, so it is a member and not a local of the constructor.
    RevivalDef def;
    // With `enemies` the turn's first enemies are on the field when the train goes down.
    explicit Destroyed(int enemies = 0) {
        game.SetupAndStartLevel().ChooseAbility();
        auto fielded = [enemies] {
            return static_cast<int>(EnemyPooling::Instance()->enemies.size()) >= enemies;
        };
        // ASSERT_TRUE cannot be used in a constructor, so a wait that runs out is reported as a
        // failure and the set-up goes on. With 0 enemies asked for there is no wait at all.
        EXPECT_TRUE(enemies == 0 || game.RunUntil(fielded, 10));
        def = *Offer().def;
        // Fixed at 5 so that the timings in the tests do not depend on the shipped value; the
        // other fields stay as loaded.
        def.delayLoseTime = 5;
        Offer().def = &def;
        game.world().time().SetTimeScale(0);
        Ui().ShowRevivePopup();
        game.Step();
    }
    // Steps frames of real time (the game's own clock stands still).
    void RealSeconds(float seconds) { game.RunFor(seconds); }
};

}  // namespace

TEST(Revival, TheCountdownRunsOnRealTimeWhileTheGameStandsStillAndEndsInTheLoss) {
    Destroyed d;
    World& w = d.game.world();
    const double gameTime = w.time().time();
    EXPECT_EQ(Played(SingleSoundFx::RevivePopup), 1);
    EXPECT_EQ(Offer().timeFillText->text(), "5");
    EXPECT_FLOAT_EQ(Offer().circleFill->fillAmount(), 1);

    // 0.45 s and the one frame of the set-up together still fall inside the 0.5 s lead-in.
    d.RealSeconds(0.45f);
    EXPECT_EQ(Offer().timeFillText->text(), "5") << "the 0.5 s lead-in";
    EXPECT_FLOAT_EQ(Offer().circleFill->fillAmount(), 1);

    // After the lead-in the number runs 5 ... 0 over 5 s, one tick per change, the last one different.
    std::vector<std::string> numbers;
    // 6 s of frames leave room for the roughly 5 s that remain, and the loop stops as soon as the
    // offer closes. The text is read after the step, so a number set in the closing frame is still
    // caught.
    for (int frame = 0; frame < 60 * 6 && Offer().gameObject().activeSelf(); ++frame) {
        d.game.Step();
        const std::string& n = Offer().timeFillText->text();
        if (numbers.empty() || numbers.back() != n) numbers.push_back(n);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    // Going from 5 to 0 makes five changes: four with the normal tick and the last with its own.
    EXPECT_EQ(Played(SingleSoundFx::CountdownNormal), 4);
    EXPECT_EQ(Played(SingleSoundFx::CountdownLast), 1);
    EXPECT_EQ(w.time().time(), gameTime) << "the game did not move meanwhile";

    EXPECT_FALSE(Offer().gameObject().activeSelf()) << "the empty ring loses";
    EXPECT_TRUE(Ui().winPopup->gameObject().activeSelf());
    EXPECT_FALSE(Ui().winPopup->isWin);
    EXPECT_EQ(w.time().timeScale(), 1);
}

TEST(Revival, TheRingEmptiesWithTheNumber) {
    Destroyed d;
    d.RealSeconds(0.5f + 2.5f);
    // Half of the 5 s is gone, so half the ring is left. The tolerance of 0.02 is worth 0.1 s,
    // which covers the extra frame of the set-up.
    EXPECT_NEAR(Offer().circleFill->fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(Offer().timeFillText->text(), "2");  // 2.5 left, the half rounded to the even neighbour
}

TEST(Revival, AFailedVideoLetsTheCountdownRunOnFromWhereItWas) {
    Destroyed d;
    Services::Of(d.game.world()).editProfile().ads.video = VideoOutcome::Fail;
    d.RealSeconds(1.7f);
    Offer().watchAdsButton->Click();
    EXPECT_TRUE(Offer().gameObject().activeSelf());
    EXPECT_FALSE(GameManager::Instance()->isReviveShown);
    EXPECT_EQ(d.game.world().tweens().Count(TweenId(TweenID::RevivalFillTime)), 2) << "both tweens go on";
    // 1.7 s and 3.5 s make 5.2 s, short of the 5.5 s that lead-in and countdown take together; the
    // 0.5 s after that passes the end. A countdown begun anew by the failed video would still be
    // open then.
    d.RealSeconds(3.5f);
    EXPECT_TRUE(Offer().gameObject().activeSelf());
    d.RealSeconds(0.5f);
    EXPECT_FALSE(Offer().gameObject().activeSelf());
    EXPECT_TRUE(Ui().winPopup->gameObject().activeSelf());
}

TEST(Revival, NoThanksShowsTheLossAtOnceWithTheClockRunning) {
    Destroyed d;
    d.RealSeconds(1);
    // Raised by hand so that the check below shows that declining takes the barrier down.
    Ui().ShowBarrier();
    Offer().closeButton->Click();
    EXPECT_FALSE(Offer().gameObject().activeSelf());
    EXPECT_TRUE(Ui().winPopup->gameObject().activeSelf());
    EXPECT_FALSE(Ui().winPopup->isWin);
    EXPECT_EQ(d.game.world().time().timeScale(), 1);
    EXPECT_FALSE(Ui().barrierShown());
    EXPECT_EQ(d.game.world().tweens().Count(TweenId(TweenID::RevivalFillTime)), 0);
}

TEST(Revival, AWatchedVideoRevivesAndBlastsTheEnemiesStandingOnTheTrain) {
    Destroyed d(2);
    TrainController& train = *TrainController::Instance();
    // Two enemies of the turn: one at the train, one far off.
    std::vector<Ref<BaseEnemy>> enemies = EnemyPooling::Instance()->enemies;
    const Vec3 at = train.attackPoint->transform().position();
    enemies[0]->transform().SetPosition({at.x + 1, at.y, 0});
    // Measured from the attack point, this enemy is 6 units beyond the clear radius, while the
    // other stands 1 unit away.
    enemies[1]->transform().SetPosition({at.x + d.def.clearRadius + 6, at.y, 0});
    const int spawned = LevelManager::Instance()->enemySpawnedCount;
    // Destroyed opens the offer without taking the train's hp. Without this line the check for
    // full hp below could hold with no refill having taken place.
    train.SetCurrentHp(0);

    Offer().watchAdsButton->Click();
    d.game.Step(6);  // the video plays to its end
    EXPECT_FALSE(Offer().gameObject().activeSelf());
    EXPECT_EQ(Played(SingleSoundFx::ReviveSuccess), 1);
    EXPECT_TRUE(GameManager::Instance()->isReviveShown);
    EXPECT_EQ(train.currentHp, train.currentInfo.hp);
    EXPECT_TRUE(Ui().countdownPause->gameObject().activeSelf()) << "play resumes after 3-2-1";
    EXPECT_EQ(d.game.world().tweens().Count(TweenId(TweenID::RevivalFillTime)), 0);
    const auto& events = FirebaseAnalyticEvent::Instance()->pushed;
    const std::string level =
        FirebaseAnalyticEvent::Instance()->LevelText(LevelManager::Instance()->currentLevel);
    auto revive = std::find(events.begin(), events.end(), "LEVEL_REVIVE_100_" + level);
    ASSERT_NE(revive, events.end());
    // The second event must come straight after the first, and this makes sure there is one before
    // it is read.
    ASSERT_NE(revive + 1, events.end());
    EXPECT_EQ(*(revive + 1), "LV_REVIVE_100_" + level + "1_1_1");

    EXPECT_TRUE(enemies[0]->isDeath) << "the enemy on the train";
    EXPECT_FALSE(enemies[1]->isDeath) << "the one far off";
    EXPECT_EQ(LevelManager::Instance()->enemySpawnedCount, spawned - 1) << "its death counts for the turn";
}
