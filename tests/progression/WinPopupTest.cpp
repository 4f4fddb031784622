/*
 * Exercises the results popup inside a running test game, checking what it credits, shows, logs
 * and plays on a win or a loss and how it closes. A test first builds a Results, which starts a
 * level, gives the popup a definition with known rates and plants the level's coins; then it opens
 * the popup, moves game time forward and clicks. The accessors dereference the singletons
 * unchecked, so the tests call them after their Results exists. Crediting happens inside Show, so
 * where a wallet reading is taken, before or after opening, decides which sum the test expects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/services/ReviewManager.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/ParticleEffect.h"
#include "progression/WinPopup.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"
#include "support/TestGame.h"
#include "ui/InGamePopup.h"
#include "ui/LoadingUi.h"
#include "ui/Popup.h"
#include "ui/UiManager.h"
#include "ui/UnitUi.h"

using namespace rg;
using rgtest::TestGame;

namespace {

UiManager& Ui() {
    return *UiManager::Instance();
}
WinPopup& ResultsPopup() {
    return *Ui().winPopup;
}
GameManager& Game() {
    return *GameManager::Instance();
}
ISAdsManager& Ads() {
    return *ISAdsManager::Instance();
}
// A null pointer counts as hidden, and so does an object whose own flag is on under an inactive
// parent. A false result therefore doesn't tell a missing object from a hidden one.
bool Shown(const Component* c) {
    return c && c->gameObject().activeInHierarchy();
}
bool Shown(const GameObject* o) {
    return o && o->activeInHierarchy();
}
// Counts matches in the sound manager's record, so a test can demand exactly one play or compare
// the count before and after a click.
int Played(SingleSoundFx id) {
    const auto& heard = SoundManager::Instance()->played;
    return static_cast<int>(std::count(heard.begin(), heard.end(), id));
}
// Matches the whole event name, level suffix included, so an event logged for the wrong level
// isn't counted.
int Pushed(const std::string& name) {
    const auto& events = FirebaseAnalyticEvent::Instance()->pushed;
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// A level under way with `coins` collected in it; the results are opened as the level flow opens them.
struct Results {
    TestGame game{{}};
    // The rates of the bar these tests read, whatever the shipped values.
    WinPopupDef def;

    // The defaults give an ordinary win: level 3 with the free reward already used, so the reward
    // button goes through a video and the no-thanks button appears.
    explicit Results(int coins, int currentLevel = 3, bool freeRewardUsed = true) {
        // Written before the setup, so the level already starts with this key in the store.
        game.world().store().SetInt(SaveKeyName::FreeMoreRewardTutorial, freeRewardUsed ? 1 : 0);
        game.SetupAndStartLevel().ChooseAbility();
        // Copies the shipped definition and replaces just the rates. The durations stay as
        // shipped, which is why the tests work out many of their waits from def.
        def = *ResultsPopup().def;
        def.coinRates = {2, 3, 5, 3, 2};
        // The popup now points into this object, so a Results must stay where it is and outlive
        // any use of the popup; a copy would leave the popup reading the old one.
        ResultsPopup().def = &def;
        LevelManager::Instance()->currentLevel = currentLevel;
        Game().coinLostInLevel = coins;
    }
    // Opens the win screen and waits for the count-up to end and the bar to show.
    void WinAndCountUp() {
        ResultsPopup().Show(true);
        // The extra 0.05 carries the run past the end of the count-up rather than stopping right
        // on it.
        game.RunFor(def.countUpDuration + 0.05f);
    }
    // Puts the marker at `percent` of the bar and reads it, as every step of the sweep does.
    void MarkerAt(float percent) {
        // With the sweep still running, the next game step could move the marker away from the
        // spot chosen here.
        game.world().tweens().Pause(TweenId(TweenID::TriangleMoreRewardMove));
        const float from = ResultsPopup().startPoint->transform().position().x;
        const float to = ResultsPopup().endPoint->transform().position().x;
        Vec3 p = ResultsPopup().triangle->transform().position();
        // Linear between the two end points and deliberately not clamped: 45 lands just short of
        // the middle, while -8 and 112 land outside the bar, which the clamping test relies on.
        p.x = from + (to - from) * percent / 100;
        ResultsPopup().triangle->transform().SetPosition(p);
        // Moving the transform alone changes neither the rate nor the text; this call reads the
        // new position into both.
        ResultsPopup().UpdateLostCoinText();
    }
};

}  // namespace

TEST(WinPopup, TheRateBarIsReadInFifthsAndClampedAtItsEnds) {
    // The values sit on both sides of the borders between fifths: 19.9 still reads index 0 and 20
    // reads index 1, 79 reads index 3 and 80 reads index 4. At 45 the marker is in the third
    // fifth, whose rate is 5, so 50 coins show as 250.
    struct Case {
        float percent;
        int index;
        const char* shows;  // 50 coins times the rate
    } cases[] = {
        {-8, 0, "100<sprite=1>"}, {0, 0, "100<sprite=1>"},   {19.9f, 0, "100<sprite=1>"},
        {20, 1, "150<sprite=1>"}, {45, 2, "250<sprite=1>"},  {79, 3, "150<sprite=1>"},
        {80, 4, "100<sprite=1>"}, {100, 4, "100<sprite=1>"}, {112, 4, "100<sprite=1>"},
    };
    Results r(50);
    r.WinAndCountUp();
    // The expected texts are multiples of 50, so going on with an unfinished count would make each
    // case below fail for the wrong reason.
    ASSERT_EQ(ResultsPopup().lostCoin, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        r.MarkerAt(c.percent);
        EXPECT_EQ(ResultsPopup().currentRate, c.index);
        EXPECT_EQ(ResultsPopup().lostCoinWithRateText->text(), c.shows);
    }
    EXPECT_EQ(WinPopup::RateIndex(100, 5), 4) << "the right end reads index 5, clamped to the last rate";
}

TEST(WinPopup, AWinCreditsAtOnceCountsUpThenSweepsAndAVideoPaysTheRestOfTheRate) {
    Results r(50);
    // Read before Show, because opening the popup already adds the 50 coins.
    const int wallet = Game().currentCoin;
    ResultsPopup().Show(true);
    EXPECT_EQ(Game().currentCoin, wallet + 50) << "credited as the popup opens";
    EXPECT_EQ(ResultsPopup().titleText->text(), "胜利");
    // The level just won: the stored level, which has moved on by the time the win screen opens, less one.
    EXPECT_EQ(Pushed("LEVEL_WIN_100_" + FirebaseAnalyticEvent::Instance()->LevelText(
                                            r.game.world().store().GetInt(SaveKeyName::CurrentLevel, 1) - 1)),
              1);
    EXPECT_EQ(Played(SingleSoundFx::Win), 1);
    EXPECT_EQ(Played(SingleSoundFx::Firework), 1);
    EXPECT_TRUE(Shown(ResultsPopup().mainWin.get()) && Shown(ResultsPopup().halo.get()) &&
                Shown(ResultsPopup().winFx.get()));
    EXPECT_FALSE(Shown(ResultsPopup().mainLose.get()) || Shown(ResultsPopup().replayButton.get()));
    EXPECT_TRUE(std::find(Ads().interstitialsAsked.begin(), Ads().interstitialsAsked.end(),
                          InterAdType::NoThankWinLose) == Ads().interstitialsAsked.end())
        << "no interstitial on a win";

    // These two waits are fixed numbers, not taken from def: 0.35 has to fall inside the count-up
    // and 0.75 in total has to fall after it. A changed countUpDuration may need new waits here.
    r.game.RunFor(0.35f);
    EXPECT_GT(ResultsPopup().lostCoin, 0);
    EXPECT_LT(ResultsPopup().lostCoin, 50) << "counting up";
    EXPECT_FALSE(Shown(ResultsPopup().botObj.get()));
    r.game.RunFor(0.4f);
    EXPECT_EQ(ResultsPopup().lostCoinText->text(), "50<sprite=1>");
    EXPECT_TRUE(Shown(ResultsPopup().botObj.get())) << "the bar and its button after the count-up";
    EXPECT_FALSE(Shown(ResultsPopup().noThankButton.get()));

    // The marker sweeps to the right end and back.
    const float from = ResultsPopup().startPoint->transform().position().x;
    const float to = ResultsPopup().endPoint->transform().position().x;
    // Keeps the greatest x seen over one sweep's worth of steps, at 60 to the second, since the
    // marker may be short of the end or already on its way back at the last step. The check allows
    // 1 unit for the steps not landing exactly on the end.
    float farthest = from;
    for (int i = 0; i < static_cast<int>(r.def.triangleMoveDur * 60); ++i) {
        r.game.Step();
        farthest = std::max(farthest, ResultsPopup().triangle->transform().position().x);
    }
    EXPECT_NEAR(farthest, to, 1.0f);
    // The loop above has already used up triangleMoveDur of the delay, so just the remainder is
    // waited for, plus a small margin.
    r.game.RunFor(r.def.delayNothankButton - r.def.triangleMoveDur + 0.05f);
    EXPECT_TRUE(Shown(ResultsPopup().noThankButton.get())) << "no thanks after its delay";

    // 45 percent selects the rate 5, for 250 coins in all. As 50 were credited on opening, the
    // video has 200 left to add.
    r.MarkerAt(45);
    ResultsPopup().moreRewardButton->Click();
    r.game.Step(6);  // the video plays to its end
    EXPECT_EQ(Game().currentCoin, wallet + 250) << "5 x 50 in all: the video adds the difference";
    EXPECT_EQ(ResultsPopup().creditedCoin, 250);
    EXPECT_FALSE(Shown(&ResultsPopup()));
    EXPECT_TRUE(Ui().loadingUi->isShown()) << "closing loads the next level";
}

TEST(WinPopup, ANoticeOpenedOverTheWinIsDrawnOverItsConfetti) {
    Results r(50);
    r.WinAndCountUp();
    ASSERT_TRUE(Shown(ResultsPopup().winFx.get()) && ResultsPopup().winFx->isPlaying());
    Popup& notice = *Ui().confirmPopup;
    notice.ShowConfirmToClose("布告", "no video", "好");
    r.game.RunFor(0.5f);

    std::vector<UiDrawItem> items;
    // The predicate accepts components that are particle effects, the kind the confetti is; the
    // asserts below make sure it really got into the list.
    UiSystem::Of(r.game.world()).CollectDrawList(items, [](const Component& c) {
        return dynamic_cast<const ParticleEffect*>(&c) != nullptr;
    });
    // Gives the index of the first match, or items.size() when there is none. That is why both
    // indices are asserted to be below the size before they are compared or used to index the
    // list.
    auto first = [&](auto&& pred) { return std::find_if(items.begin(), items.end(), pred) - items.begin(); };
    const auto confetti =
        first([&](const UiDrawItem& i) { return i.component == ResultsPopup().winFx.get(); });
    const auto noticeStart =
        first([&](const UiDrawItem& i) { return i.component->transform().IsChildOf(&notice.transform()); });
    ASSERT_LT(confetti, static_cast<std::ptrdiff_t>(items.size())) << "the confetti is in the draw list";
    ASSERT_LT(noticeStart, static_cast<std::ptrdiff_t>(items.size())) << "the notice is in the draw list";
    EXPECT_LT(confetti, noticeStart) << "the notice's backdrop and panel come after the confetti";
    // List position was compared for the confetti alone; this covers the popup's other items too,
    // since a higher sortingOrder on one of them would put it on a layer above the notice.
    for (const UiDrawItem& i : items)
        if (i.component->transform().IsChildOf(&ResultsPopup().transform())) {
            EXPECT_LE(i.sortingOrder, items[static_cast<size_t>(noticeStart)].sortingOrder)
                << "no layer lifts the results over the notice";
        }
}

TEST(WinPopup, AFailedVideoCreditsNothingAndTheMarkerSweepsOn) {
    Results r(40);
    r.WinAndCountUp();
    // Taken after the win was credited, so it already holds the 40 coins and must not change at
    // all when the video fails.
    const int wallet = Game().currentCoin;
    Services::Of(r.game.world()).editProfile().ads.video = VideoOutcome::Fail;
    r.game.RunFor(0.3f);
    ResultsPopup().moreRewardButton->Click();
    EXPECT_EQ(Game().currentCoin, wallet);
    EXPECT_TRUE(Shown(&ResultsPopup()));
    const float x = ResultsPopup().triangle->transform().position().x;
    r.game.RunFor(0.2f);
    EXPECT_NE(ResultsPopup().triangle->transform().position().x, x) << "the sweep resumed";
    // Exactly one tween shows that the sweep was continued or replaced, not doubled by a second
    // one moving the same marker.
    EXPECT_EQ(r.game.world().tweens().Count(TweenId(TweenID::TriangleMoreRewardMove)), 1);
}

TEST(WinPopup, ALossCreditsTheCoinsShowsThemStillAndPutsTheEnemiesAway) {
    Results r(120);
    // Waits for a live enemy, up to a limit of 10, so that the count of zero after Show reflects
    // enemies being put away.
    r.game.RunUntil([] { return EnemyPooling::Instance()->ActiveEnemyCount() > 0; }, 10);
    const int wallet = Game().currentCoin;
    ResultsPopup().Show(false);
    ASSERT_FALSE(Ads().interstitialsAsked.empty());
    EXPECT_EQ(Ads().interstitialsAsked.back(), InterAdType::NoThankWinLose);
    EXPECT_EQ(Game().currentCoin, wallet + 120);
    EXPECT_EQ(ResultsPopup().lostCoinText->text(), "120<sprite=1>");
    EXPECT_EQ(ResultsPopup().titleText->text(), "你死了!");
    // Level 3 is the default of Results and is written with three digits in the event name.
    EXPECT_EQ(Pushed("LEVEL_LOSE_100_003"), 1);
    EXPECT_EQ(Played(SingleSoundFx::Lose), 1);
    EXPECT_TRUE(Shown(ResultsPopup().replayButton.get()) && Shown(ResultsPopup().mainLose.get()));
    EXPECT_FALSE(Shown(ResultsPopup().moreRewardButton.get()) || Shown(ResultsPopup().mainWin.get()) ||
                 Shown(ResultsPopup().winFx.get()));
    EXPECT_EQ(EnemyPooling::Instance()->ActiveEnemyCount(), 0);

    r.game.RunFor(5);
    EXPECT_EQ(ResultsPopup().lostCoinText->text(), "120<sprite=1>") << "no count-up on a loss";
    EXPECT_FALSE(Shown(ResultsPopup().botObj.get())) << "no rate bar on a loss";
    EXPECT_EQ(EnemyPooling::Instance()->ActiveEnemyCount(), 0) << "and no enemy comes behind the results";

    ResultsPopup().replayButton->Click();
    EXPECT_FALSE(Shown(&ResultsPopup()));
    EXPECT_TRUE(Ui().loadingUi->isShown());
    EXPECT_EQ(Game().currentCoin, wallet + 120) << "nothing credited twice";
}

TEST(WinPopup, TheBossEggIsCreditedAndShownOnlyWhenOneDropped) {
    for (int eggs : {0, 1}) {
        SCOPED_TRACE(eggs);
        Results r(10);
        Game().eggLostCount = eggs;
        const int before = Game().currentEgg;
        // The two runs differ in outcome as well: without an egg the level is won, with one it is
        // lost, so the egg's credit is checked on the loss path.
        ResultsPopup().Show(eggs == 0);
        EXPECT_EQ(Game().currentEgg, before + eggs);
        EXPECT_EQ(Shown(ResultsPopup().lostEggText.get()), eggs == 1);
        if (eggs) {
            EXPECT_EQ(ResultsPopup().lostEggText->text(), "1<sprite=2>");
        }
    }
}

TEST(WinPopup, TheWalletCountersReadTheCreditedWalletWhileTheResultsShow) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        Results r(56);
        Game().eggLostCount = 1;
        const InGamePopup& hud = *Ui().inGamePopup;
        ResultsPopup().Show(win);
        r.game.Step();
        EXPECT_EQ(hud.currentCoinUnit->displayText->text(), std::to_string(Game().currentCoin));
        EXPECT_EQ(hud.currentEggUnit->displayText->text(), std::to_string(Game().currentEgg));
        // The texts above would also match a wallet that had received nothing; these lower bounds
        // tie them to the 56 coins and the egg of this level.
        EXPECT_GE(Game().currentCoin, 56);
        EXPECT_GE(Game().currentEgg, 1);
    }
}

TEST(WinPopup, TheFirstWinOnLevelTwoGivesTheMultipliedRewardFreeWithAHand) {
    Results r(30, 2, /*freeRewardUsed=*/false);
    const int videos = Ads().counts.videosAsked;
    r.WinAndCountUp();
    EXPECT_TRUE(ResultsPopup().isFreeMoreReward);
    EXPECT_FALSE(ResultsPopup().moreRewardButton->transform().GetChild(0)->gameObject().activeSelf())
        << "no badge";
    // Runs a full second beyond the moment an ordinary win would show the no-thanks button, so its
    // absence isn't a matter of timing.
    r.game.RunFor(r.def.delayNothankButton + 1);
    EXPECT_FALSE(Shown(ResultsPopup().noThankButton.get())) << "no way around the free reward";
    ASSERT_TRUE(ResultsPopup().handGraphic);
    EXPECT_TRUE(ResultsPopup().handGraphic->transform().IsChildOf(&ResultsPopup().transform()));

    const int wallet = Game().currentCoin;
    // 50 percent is in the third fifth, rate 5, so the reward is 150 in all. The wallet was read
    // after the first 30 were credited, which leaves 4 x 30 = 120 for the click.
    r.MarkerAt(50);
    ResultsPopup().moreRewardButton->Click();
    EXPECT_EQ(Game().currentCoin, wallet + 4 * 30) << "5 x 30 in all, without a video";
    EXPECT_EQ(Ads().counts.videosAsked, videos);
    // Claiming the reward is what marks it as used; showing the offer leaves the key at 0, as the
    // next test's first case checks.
    EXPECT_EQ(r.game.world().store().GetInt(SaveKeyName::FreeMoreRewardTutorial, 0), 1);
    EXPECT_TRUE(Ui().barrierShown());
    r.game.Step();
    EXPECT_FALSE(ResultsPopup().handGraphic);
    // The two runs bracket the closing delay: 0.1 before its end the popup must still be open, and
    // 0.15 later it must be gone.
    r.game.RunFor(r.def.freeRewardCloseDelay - 0.1f);
    EXPECT_TRUE(Shown(&ResultsPopup()));
    r.game.RunFor(0.15f);
    EXPECT_FALSE(Shown(&ResultsPopup()));
    // Closing also has to undo the free offer's special state, so that the flag, the hidden badge
    // and the barrier don't carry over to the next results.
    EXPECT_FALSE(ResultsPopup().isFreeMoreReward);
    EXPECT_TRUE(ResultsPopup().moreRewardButton->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(Ui().barrierShown());
}

// On level 2 with the key at 0, Show offers the reward and leaves the key alone. On levels 1 and 3
// with the key at 0, Show itself sets it to 1 without offering anything, so the key's value
// afterwards is part of what each case checks.
TEST(WinPopup, TheFreeRewardIsOfferedOnlyOnLevelTwoWhileItsKeyHoldsZero) {
    struct Case {
        int level;
        bool used;
        bool free;
        int keyAfter;
    } cases[] = {{2, false, true, 0}, {2, true, false, 1}, {3, false, false, 1}, {1, false, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Results r(10, c.level, c.used);
        ResultsPopup().Show(true);
        EXPECT_EQ(ResultsPopup().isFreeMoreReward, c.free);
        EXPECT_EQ(r.game.world().store().GetInt(SaveKeyName::FreeMoreRewardTutorial, 0), c.keyAfter);
    }
}

// Levels 4 and 6 show that the neighbours of 5 ask for nothing, and the lost level 5 shows that
// the level number alone isn't enough.
TEST(WinPopup, ClosingAWinAsksForTheReviewAtLevelsFiveAndNine) {
    struct Case {
        int level;
        bool win;
        int reviews;
    } cases[] = {{5, true, 1}, {9, true, 1}, {6, true, 0}, {4, true, 0}, {5, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.win ? " won" : " lost"));
        Results r(10, c.level);
        ResultsPopup().Show(c.win);
        // Long enough for the no-thanks button of a win to appear; a loss has its replay button
        // from the start and merely waits along.
        r.game.RunFor(r.def.countUpDuration + r.def.delayNothankButton + 0.1f);
        (c.win ? ResultsPopup().noThankButton : ResultsPopup().replayButton)->Click();
        r.game.Step();
        EXPECT_EQ(r.game.world().Static<ReviewProfile>().requests, c.reviews);
    }
}

TEST(WinPopup, ClosingEndsEveryTweenOfTheLevelAndRefreshesTheCounters) {
    Results r(25);
    r.WinAndCountUp();
    // A tripwire standing for any tween left over from the level: if closing the popup doesn't end
    // it, it fires and fails the test during the last run, whose 31 outlast its delay of 30.
    r.game.world().tweens().DelayedCall(30, [] { ADD_FAILURE() << "a tween of the finished level ran on"; });
    // Read after the count-up, so the one extra play expected below belongs to closing the popup.
    const int collects = Played(SingleSoundFx::CollectCoin);
    r.game.RunFor(r.def.delayNothankButton);
    ResultsPopup().noThankButton->Click();
    EXPECT_EQ(Played(SingleSoundFx::CollectCoin), collects + 1);
    EXPECT_EQ(r.game.world().tweens().Count(TweenId(TweenID::TriangleMoreRewardMove)), 0);
    EXPECT_FALSE(Shown(ResultsPopup().winFx.get()));
    EXPECT_EQ(Ui().inGamePopup->coinText, Game().currentCoin);
    r.game.RunFor(31);
}
