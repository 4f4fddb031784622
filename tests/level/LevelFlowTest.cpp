/*
 * Plays whole levels inside a simulated game and checks what the level manager leaves behind:
 * stored level, turn and wave indexes, train stop, offers, boss and egg. A test builds a CSV
 * level, writes a stored level number before the world is built, then advances game time in steps
 * until a condition holds or a limit runs out. State is read through singletons, so a TestGame has
 * to be constructed before Flow, Game or Offer is called. Timing rules are checked from both
 * sides, just before and just after the moment something is due.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "abilities/AbilityGiftEndCheckpoint.h"
#include "abilities/SelectAbilityPopup.h"
#include "bosses/BaseBoss.h"
#include "core/Egg.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "enemies/EnemyPooling.h"
#include "enemies/ExpsPooling.h"
#include "level/LevelManager.h"
#include "level/ParallaxManager.h"
#include "level/Station.h"
#include "level/TrainMovement.h"
#include "level/Tunnel.h"
#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "progression/WinPopup.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::CsvHeader;
using rgtest::CsvLine;
using rgtest::TestGame;

namespace {

// One level of one checkpoint with two waves of one turn each (two enemies of kind 1 per turn).
[[maybe_unused]] std::string OneCheckpointTwoWaves(int travelSeconds) {
    // The second row leaves level and checkpoint blank, so W2 joins the same checkpoint. The
    // travel time is given once, on the checkpoint's first row.
    return CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,2,1,1", std::to_string(travelSeconds)) +
           CsvLine(",,W2,T1", ",,", "1,2,1,1");
}

// Levels 1 to 3, each a single turn with one enemy, so one KillTurn clears a level and 3 is the
// highest level possible.
std::string ThreeLevels() {
    std::string csv = CsvHeader();
    for (int l = 1; l <= 3; ++l)
        csv += CsvLine("L" + std::to_string(l) + ",CP1,W1,T1", ",,", "1,1,1,1", "20");
    return csv;
}

LevelManager& Flow() {
    return *LevelManager::Instance();
}
GameManager& Game() {
    return *GameManager::Instance();
}
SelectAbilityPopup& Offer() {
    return *UiManager::Instance()->selectAbilityPopup;
}

// The level number goes into the store through beforeBuild, so it is already there when the level
// manager starts up. The lambda copies storedLevel because it runs after this function has
// returned.
TestGame::Options WithLevel(int storedLevel, std::string csv) {
    TestGame::Options o;
    o.levelCsv = std::move(csv);
    o.beforeBuild = [storedLevel](World& w) { w.store().SetInt(SaveKeyName::CurrentLevel, storedLevel); };
    return o;
}

// Plays a level of one-turn waves to its end: every turn killed, every offer taken, every gift left.
void PlayToTheEnd(TestGame& game) {
    game.SetupAndStartLevel().ChooseAbility();
    // The guard ends a stuck level after 40 passes instead of hanging the run; the caller must
    // then check for the win popup itself, since this function reports nothing.
    for (int guard = 0; guard < 40 && Game().screenName == ScreenName::InGame; ++guard) {
        WinPopup* win = UiManager::Instance()->winPopup.get();
        if (win->gameObject().activeSelf()) return;
        AbilityGiftEndCheckpoint* gift = UiManager::Instance()->abilityGiftEndCheckpoint.get();
        if (gift->gameObject().activeSelf()) {
            gift->OnNextCheckpointButton();
            continue;
        }
        // The start offer is left out because the ChooseAbility call above has already answered
        // it.
        if (Offer().isShowed && !Offer().isStartSelect) {
            game.ChooseAbility();
            game.RunFor(0.5f);
            continue;
        }
        // Waits until enemies have been spawned, none are left in the list and some are on screen,
        // so that KillTurn meets the full turn. The limit of 5 seconds lets the loop come round
        // again when a popup appears instead.
        if (game.RunUntil(
                [&] {
                    return Flow().enemies.empty() && Flow().enemySpawnedCount > 0 && game.enemiesShown() > 0;
                },
                5)) {
            game.KillTurn();
        }
        game.RunFor(1);
    }
}

}  // namespace

TEST(LevelFlow, StartUpKeepsAStoredLevelAndClearsTheReplayCounter) {
    TestGame game(WithLevel(1, ThreeLevels()));
    EXPECT_EQ(Flow().currentLevel, 1);
    EXPECT_EQ(Flow().maxLevelPossible, 3);
    // The fallback of -1 tells a counter that was written as 0 from one that was never written.
    EXPECT_EQ(game.world().store().GetInt(SaveKeyName::ReplayMaxLevel, -1), 0);
    EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentLevel, -1), 1);
}

TEST(LevelFlow, WinningTheLastLevelTwiceCountsReplays) {
    TestGame game(WithLevel(3, ThreeLevels()));
    PlayToTheEnd(game);
    ASSERT_TRUE(UiManager::Instance()->winPopup->gameObject().activeSelf());
    // Winning level 3 of 3 stores 4, one past the end, while currentLevel stays at 3 and the
    // replay counter goes up by one.
    EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentLevel), 4);
    EXPECT_EQ(Flow().currentLevel, 3);
    EXPECT_EQ(game.world().store().GetInt(SaveKeyName::ReplayMaxLevel), 1);

    // The popup has to be hidden by hand: PlayToTheEnd returns as soon as it sees it active, so
    // the second round would otherwise end at once.
    UiManager::Instance()->winPopup->gameObject().SetActive(false);
    PlayToTheEnd(game);
    EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentLevel), 4);
    EXPECT_EQ(Flow().currentLevel, 3);
    EXPECT_EQ(game.world().store().GetInt(SaveKeyName::ReplayMaxLevel), 2);
    EXPECT_EQ(Flow().LastCharMax(), "_X2");
}

TEST(LevelFlow, AReplayAfterRestartReadsTheStoredCounter) {
    // Stored level 4 is what a win of the last of three levels leaves behind. It is played as
    // level 3, and with no counter put in the store the replay count reads 0.
    TestGame game(WithLevel(4, ThreeLevels()));
    (void)game;
    EXPECT_EQ(Flow().currentLevel, 3);
    EXPECT_EQ(Flow().replayMaxLevel, 0);
}

TEST(LevelFlow, AStoredLevelBelowOneIsRepairedToTheFirstAndLogged) {
    for (int stored : {0, -3}) {
        SCOPED_TRACE(stored);
        // The capture must exist before the TestGame, because the message is logged while the game
        // is being built.
        LogCapture log;
        TestGame game(WithLevel(stored, ThreeLevels()));
        EXPECT_EQ(Flow().currentLevel, 1);
        // The fallback of -9 differs from both stored values and from the expected 1, so it cannot
        // pass for a repaired level.
        EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentLevel, -9), 1);
        EXPECT_TRUE(log.Contains("Stored CurrentLevel " + std::to_string(stored) + " is not a level"));
        // The level plays: its first turn comes.
        game.SetupAndStartLevel().ChooseAbility();
        EXPECT_TRUE(game.RunUntil([] { return Flow().enemySpawnedCount > 0; }, 20));
    }
}
namespace {

// Starts level 1 of `csv` and takes the start ability; returns once the first turn is about to spawn.
void StartFight(TestGame& game) {
    game.SetupAndStartLevel().ChooseAbility();
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line. The wait ends on whichever comes first: a boss checkpoint, the station gone from the
    // screen, or a first spawn.
    ASSERT_TRUE(game.RunUntil(
        [] {
            return Flow().isHasBossInCheckpoint || !Flow().station->gameObject().activeSelf() ||
                   Flow().enemySpawnedCount > 0;
        },
        20));
}

}  // namespace

TEST(LevelFlow, ABossTurnEndsWhenBothTheBossAndItsEnemiesAreDeadInEitherOrder) {
    for (bool bossFirst : {false, true}) {
        SCOPED_TRACE(bossFirst ? "boss dies first" : "enemies die first");
        TestGame::Options o = WithLevel(1, CsvHeader() + CsvLine("L1,CP1,W1,T1", "1,1,1", "1,2,1,1", "200") +
                                               CsvLine(",,,T2", ",,", "1,1,1,1"));
        // The level's first row names a boss, so the scene needs a boss template to create it
        // from.
        o.bossTemplates = 1;
        TestGame game(o);
        StartFight(game);
        ASSERT_TRUE(game.RunUntil([] { return static_cast<bool>(Flow().currentBoss); }, 10))
            << "the boss never came";
        EXPECT_TRUE(Flow().isHasBossInTurn);
        EXPECT_FALSE(Flow().warning->activeSelf());
        // Destroying the boss does not stand in for reporting its death, so both calls are made,
        // in this order.
        auto killBoss = [&] {
            Flow().currentBoss->DestroyAll();
            Flow().BossDeath();
        };
        if (bossFirst) killBoss();
        game.KillTurn();
        game.RunFor(0.5f);
        if (!bossFirst) {
            // turnIndex counts from 0. With the boss alive it stays 0 although the enemies are
            // dead; in both orders it reaches 1 only after the second of the two deaths.
            EXPECT_EQ(Flow().turnIndex, 0) << "the turn must wait for its boss";
            killBoss();
            game.RunFor(0.5f);
        }
        EXPECT_EQ(Flow().turnIndex, 1);
    }
}

TEST(LevelFlow, TheLastWaveEndingBeforeTheTravelTimeStopsTheTrainThreeSecondsLaterThenPullsTheSeeds) {
    // A travel time of 200 seconds keeps the travel timer running well past the end of wave 2, so
    // the stop seen below comes from the cleared wave and not from the timer.
    TestGame game(WithLevel(1, OneCheckpointTwoWaves(200)));
    StartFight(game);
    game.KillTurn();  // wave 1: the seeds are pulled at once, the train keeps travelling
    ASSERT_TRUE(game.RunUntil([] { return Flow().waveIndex == 1 && Flow().enemySpawnedCount > 0; }, 10));
    EXPECT_FALSE(Flow().isTrainMovedToBeforeGate);
    game.KillTurn();  // the killed enemies drop their seeds
    auto seedsFlying = [&] { return game.world().tweens().IsTweening(TweenId(TweenID::ExpMoveToTrain)); };
    game.Step(2);
    EXPECT_FALSE(game.world().tweens().IsTweening(TweenId(TweenID::TrainMoveToCheckpoint)))
        << "the timer is killed";
    EXPECT_GT(ExpsPooling::Instance()->ActiveSeedCount(), 0);
    // Checks at 2.9 and then 3.1 seconds enclose the three-second delay: no stop at the first, a
    // stop at the second.
    game.RunFor(2.9f);
    EXPECT_FALSE(Flow().isExecuteStopBeforeGate);
    EXPECT_FALSE(seedsFlying()) << "no pull before the stop";
    game.RunFor(0.2f);
    EXPECT_TRUE(Flow().isExecuteStopBeforeGate);
    // isExecuteStopBeforeGate means the stop has begun, isTrainMovedToBeforeGate that the train
    // has arrived. The seeds wait for the second.
    ASSERT_TRUE(game.RunUntil([] { return Flow().isTrainMovedToBeforeGate; }, 3));
    EXPECT_FALSE(seedsFlying());
    game.RunFor(0.3f);
    EXPECT_TRUE(seedsFlying()) << "pulled once the train stands";
}

TEST(LevelFlow, ACheckpointClearedWhileTheStationStillSlidesAwayStillEntersTheStation) {
    TestGame game(WithLevel(1, CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,1,1,1", "200")));
    StartFight(game);
    game.KillTurn();
    ASSERT_TRUE(game.RunUntil([] { return UiManager::Instance()->winPopup->gameObject().activeSelf(); }, 30))
        << "the train never entered the station";
}

TEST(LevelFlow, TimeUpWithATunnelGateAheadWaitsUntilItHasPassedAndIsFarEnoughBehind) {
    TestGame game(WithLevel(1, CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,1,1,1", "6")));
    StartFight(game);
    // The train comes to rest at trainTargetX when trains[1] has hit points, otherwise at 0. The
    // tunnel is placed relative to this point, so the train must have reached it first.
    const float trainX =
        Game().trainData->trains[1].hp > 0 ? game.data().scene.trainMovement.trainTargetX : 0;
    ASSERT_TRUE(game.RunUntil(
        [&] { return std::fabs(TrainController::Instance()->transform().position().x - trainX) < 1e-3f; },
        5));
    Tunnel& tunnel = *Flow().tunnel;
    ASSERT_TRUE(game.RunUntil([&] { return tunnel.shown(); }, 4))
        << "the checkpoint's tunnel comes after its first turn";
    // The length is set before SetGatePos so that the gates fit it. With length 10 the centre lies
    // 5 from either end, so a centre at trainX + 25 puts the entrance at trainX + 20.
    tunnel.tunelLength = 10;
    tunnel.SetGatePos();
    tunnel.transform().SetPosition(
        {trainX + 20 + 5, tunnel.transform().position().y, 0});  // entrance 20 ahead
    // Time being up is a separate flag from the stop itself; the tunnel holds back only the
    // second.
    ASSERT_TRUE(game.RunUntil([] { return Flow().isEnoughTimeToStopTrain; }, 10));
    game.Step();
    EXPECT_FALSE(Flow().isExecuteStopBeforeGate) << "a tunnel gate 20 units ahead is too close";
    ASSERT_TRUE(game.RunUntil([] { return Flow().isExecuteStopBeforeGate; }, 20));
    // Here the tunnel leaves the screen before its exit is 10 units behind the train.
    EXPECT_TRUE(!tunnel.shown() || trainX - tunnel.ExitWorldX() >= Flow().def->minDisWithLeftGate);
    EXPECT_LT(tunnel.ExitWorldX(), trainX) << "the train never stops inside or before the tunnel";
}

// The gate nearer to the train decides, and no gate is called in while the train is inside the tunnel:
// from in there the nearer end can be the entrance left behind while the bore runs on.
TEST(LevelFlow, TheTunnelRuleMeasuresTheGateNearerToTheTrain) {
    TestGame game(WithLevel(1, OneCheckpointTwoWaves(60)));
    Tunnel& tunnel = *Flow().tunnel;
    const float trainX = TrainController::Instance()->transform().position().x;
    // The cases fix the limits: a gate ahead needs 30 units (29.9 fails), an exit behind needs 10
    // (9 fails), and inside the answer is no. With length 200 and the entrance 20 behind, the
    // nearer gate alone would pass, but the exit is still 180 ahead.
    struct Case {
        const char* name;
        float length;
        float entranceFromTrain;  // + ahead, - behind
        bool enough;
    } cases[] = {
        {"entrance 20 ahead", 10, 20, false},       {"entrance 30 ahead", 10, 30, true},
        {"inside, exit 2 ahead", 10, -8, false},    {"exit 9 behind", 10, -19, false},
        {"exit 10 behind", 10, -20, true},          {"entrance ahead by 29.9", 10, 29.9f, false},
        {"just inside a long one", 200, -1, false}, {"entrance 20 behind, the bore 180 on", 200, -20, false},
        {"exit 30 ahead", 200, -170, false},        {"a long one's exit 10 behind", 200, -210, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tunnel.tunelLength = c.length;
        tunnel.SetGatePos();
        tunnel.gameObject().SetActive(true);
        // The position is the tunnel's centre, hence half the length is added. Length 10 with the
        // entrance at -20 gives centre -15 and exit -10, just far enough behind.
        tunnel.transform().SetPosition({trainX + c.entranceFromTrain + c.length / 2, 0, 0});
        EXPECT_EQ(Flow().EnoughDistanceToShowCPWithTunnel(), c.enough);
    }
    tunnel.gameObject().SetActive(false);
    EXPECT_TRUE(Flow().EnoughDistanceToShowCPWithTunnel()) << "no tunnel shown";
}

TEST(LevelFlow, TheRightGateFinishingAfterThePlayerWentHomeStartsNothing) {
    TestGame game(WithLevel(1, OneCheckpointTwoWaves(60)));
    game.SetupAndStartLevel().ChooseAbility();
    // Leaving is timed to fall while the right gate's opening is under way; the 5 seconds that
    // follow give its ending time to do harm if it were still acted on.
    ASSERT_TRUE(game.RunUntil([] { return static_cast<bool>(Flow().station->openRightEntry); }, 10));
    Flow().ChangeToHome();
    game.RunFor(5);
    EXPECT_TRUE(Flow().station->gameObject().activeSelf()) << "the station stays";
    EXPECT_EQ(game.enemiesShown(), 0);
    EXPECT_FALSE(Flow().station->rightGateSplit);
}

TEST(LevelFlow, TwoLevelUpsInOnePullOfferTwiceFirstAfterOneSecondThenAtOnce) {
    // The totals in this test and the next fit 5 experience per red seed and 3 per killed walker:
    // 5 x 5 + 2 x 3 = 31 here, 2 x 5 + 3 = 13 there.
    TestGame game(WithLevel(1, OneCheckpointTwoWaves(200)));
    StartFight(game);
    // With the two killed walkers' seeds the pull brings 31 experience: levels 2 (10) and 3 (30).
    ExpsPooling::Instance()->ShowWithCountInCircle(ExpSeedType::Red, {2, 0, 0}, 0.5f, 5);
    game.KillTurn();
    ASSERT_TRUE(game.RunUntil([] { return Game().currentTrainLevel == 3; }, 5))
        << "level " << Game().currentTrainLevel << " exp " << Game().totalExp;
    const int before = Offer().shownCount;
    game.RunFor(0.9f);
    EXPECT_EQ(Offer().shownCount, before) << "the first offer waits one second";
    game.RunFor(0.2f);
    ASSERT_EQ(Offer().shownCount, before + 1);
    // levelTrainIncreased holds the offers still owed: 1 after the first of two is shown, 0 after
    // the second.
    EXPECT_EQ(Offer().levelTrainIncreased, 1);
    game.ChooseAbility();
    // 0.4 seconds is less than the one-second wait of the first offer, so a second offer that
    // waited as long would not be seen here.
    game.RunFor(0.4f);
    game.Step(2);
    EXPECT_EQ(Offer().shownCount, before + 2) << "the second offer follows at once";
    EXPECT_EQ(Offer().levelTrainIncreased, 0);
    game.ChooseAbility();
    game.RunFor(0.5f);
    EXPECT_FALSE(Offer().isShowed);
    // The next wave is scheduled only once both offers have been taken.
    EXPECT_TRUE(game.world().tweens().IsTweening(TweenId(TweenID::DelayNextWave)));
}

TEST(LevelFlow, NoOfferAfterTheVeryLastTurnEvenWithALevelUp) {
    TestGame game(WithLevel(1, CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,1,1,1", "200")));
    StartFight(game);
    // With the killed walker's seeds the pull brings 13 experience: level 2.
    ExpsPooling::Instance()->ShowWithCountInCircle(ExpSeedType::Red, {2, 0, 0}, 0.5f, 2);
    // Counted before the kill, so an offer shown at any point up to the win popup would raise the
    // number.
    const int before = Offer().shownCount;
    game.KillTurn();
    ASSERT_TRUE(game.RunUntil([] { return UiManager::Instance()->winPopup->gameObject().activeSelf(); }, 30));
    EXPECT_EQ(Game().currentTrainLevel, 2);
    EXPECT_EQ(Offer().shownCount, before);
}

TEST(LevelFlow, LeavingToHomeMidTurnStopsTheTurnsAndDestroysTheBoss) {
    TestGame::Options o = WithLevel(1, CsvHeader() + CsvLine("L1,CP1,W1,T1", "1,1,1", "1,3,1,1", "200") +
                                           CsvLine(",,,T2", ",,", "1,1,1,1"));
    o.bossTemplates = 1;
    TestGame game(o);
    StartFight(game);
    ASSERT_TRUE(game.RunUntil([] { return static_cast<bool>(Flow().currentBoss); }, 10));
    // A second handle to the same boss, kept so that its destruction can be seen without going
    // through currentBoss.
    Ref<BaseBoss> boss = Flow().currentBoss;
    Flow().ChangeToHome();
    game.Step();
    EXPECT_FALSE(boss);
    EXPECT_EQ(Flow().enemySpawnedCount, 0);
    // Enemies already on screen may remain after leaving, so the count is compared with itself ten
    // seconds later and not with zero.
    const int shown = game.enemiesShown();
    game.RunFor(10);
    EXPECT_EQ(game.enemiesShown(), shown) << "no further turn";
    EXPECT_EQ(Flow().turnIndex, 0);
}

TEST(LevelFlow, ContinueAllBeforeTheGateClearsThePauseButLeavesTheTrainStanding) {
    // Three seconds of travel run out while wave 1 is still alive, which brings the train to its
    // stop before the gate with no kill needed.
    TestGame game(WithLevel(1, OneCheckpointTwoWaves(3)));
    StartFight(game);
    ASSERT_TRUE(game.RunUntil([] { return Flow().isTrainMovedToBeforeGate; }, 15));
    Game().PauseAll();
    Game().ContinueAll();
    EXPECT_FALSE(GameManager::IsPauseGame());
    // Resuming must not restart the scenery or the driving animation, since the train was already
    // standing before the pause.
    EXPECT_FALSE(ParallaxManager::Instance()->isCanParallax);
    EXPECT_EQ(TrainController::Instance()->movement->CurrentAnimName(), "Idle_TrangThai1");
}

TEST(LevelFlow, AnEggDroppedBeforeTheGateStaysWhereItLanded) {
    TestGame game(WithLevel(1, OneCheckpointTwoWaves(3)));
    StartFight(game);
    ASSERT_TRUE(game.RunUntil([] { return Flow().isTrainMovedToBeforeGate; }, 15));
    // The scenery stands still here, so after the jump from x = 4 to x = 3 nothing carries the egg
    // further.
    Game().SpawnEgg({4, 0, 0});
    game.RunFor(2);
    ASSERT_TRUE(Game().egg);
    EXPECT_NEAR(Game().egg->transform().position().x, 3, 1e-3) << "jumps one unit left and stays";
    EXPECT_TRUE(Game().egg->gameObject().activeSelf());
    EXPECT_TRUE(Game().isHasEgg);
}

TEST(LevelFlow, AnEggDroppedWhileTravellingDriftsAwayAndIsCollectedAtTheWaveEnd) {
    TestGame game(WithLevel(1, OneCheckpointTwoWaves(200)));
    StartFight(game);
    Game().SpawnEgg({4, 0, 0});
    game.RunFor(4);
    // An egg that has drifted off is only hidden. isHasEgg stays true, so the end of the wave
    // still collects it.
    EXPECT_FALSE(Game().egg->gameObject().activeSelf()) << "drifted off with the scenery";
    EXPECT_TRUE(Game().isHasEgg);
    game.KillTurn();
    ASSERT_TRUE(game.RunUntil([] { return !Game().isHasEgg; }, 3));
    // Reaching wave index 1 shows that the flow goes on after the egg is collected and does not
    // stall there.
    EXPECT_TRUE(game.RunUntil([] { return Flow().waveIndex == 1; }, 20))
        << "the egg flight hands on to the pull";
}
