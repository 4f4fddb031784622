/*
 * Tests the unlock track from its arithmetic up to the popup that hands out the rewards. The first
 * tests work on plain reward values. The popup tests build a game and reach ShowTrainGunProcess,
 * directly or by winning, with the level just won; they wait until a button shows, tap it, and
 * read the store, the train, the events and the results behind the popup. The last tests check how
 * GameManager lists the unlocked guns, repairs stored ids and turns down unknown ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/BotPlayer.h"
#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/ParticleEffect.h"
#include "progression/ChangeGunUi.h"
#include "progression/RewardProcessData.h"
#include "progression/TrainGunProcess.h"
#include "progression/WinPopup.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/LoadingUi.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

using namespace rg;
using rgtest::TestGame;

namespace {

// claim is the level whose win completes the reward, and span is the number of won levels its bar
// is spread over, the claim level included.
RewardProcess GunReward(int claim, int span, GunType gun, bool isFree) {
    RewardProcess r;
    r.levelClaim = claim;
    r.numberOfLevelsToReceive = span;
    r.rewardType = RewardProcessType::Gun;
    r.gunType = gun;
    r.isFree = isFree;
    return r;
}

RewardProcess TrainReward(int claim, int span, TrainType train, bool isFree) {
    // Takes the shared fields from GunReward, with GunType::None so that a train reward names no
    // gun.
    RewardProcess r = GunReward(claim, span, GunType::None, isFree);
    r.rewardType = RewardProcessType::Train;
    r.trainType = train;
    return r;
}

// The track the cases below share: a free Cannon complete at level 3, then a video WarTrain at level 6.
std::vector<RewardProcess> Track() {
    // With spans of 3 the two rewards follow each other without a gap: levels 1 to 3 fill the
    // Cannon's bar, 4 to 6 the WarTrain's, and from level 7 on nothing is pending.
    return {GunReward(3, 3, GunType::Cannon, true), TrainReward(6, 3, TrainType::WarTrain, false)};
}

TestGame::Options WithTrack() {
    TestGame::Options o;
    o.rewards = Track();
    return o;
}

TrainGunProcess& Unlocks() {
    return *UiManager::Instance()->trainGunProcess;
}
WinPopup& Results() {
    return *UiManager::Instance()->winPopup;
}
bool Shown(const Ref<Button>& b) {
    // activeInHierarchy takes the parents into account, so a button left switched on inside a
    // closed popup does not count as shown. An empty reference counts as hidden.
    return b && b->gameObject().activeInHierarchy();
}

bool Pushed(const std::string& event) {
    const auto& pushed = FirebaseAnalyticEvent::Instance()->pushed;
    // Looks through the whole list, so the event may have been pushed at any time since the list
    // began.
    return std::find(pushed.begin(), pushed.end(), event) != pushed.end();
}

}  // namespace

TEST(RewardTrack, TheBarSpansTheLevelsBeforeTheClaim) {
    // The fill is 1 - (claim - level) / span. With claim 5 and span 3, level 4 gives 1 - 1/3 =
    // 2/3. It is not clamped: level 1 lies before the bar's start and gives -1/3, and this is how
    // a span that is too short can be noticed.
    const RewardProcess r = GunReward(5, 3, GunType::Cannon, true);
    const struct {
        int level;
        float fill;
    } cases[] = {{2, 0}, {3, 1.0f / 3}, {4, 2.0f / 3}, {5, 1}, {1, -1.0f / 3}};
    for (const auto& c : cases)
        EXPECT_NEAR(r.TargetFill(c.level), c.fill, 1e-6f) << "level " << c.level;
}

TEST(RewardTrack, EachWonLevelFindsItsPendingRewardAndItsShares) {
    RewardProcessData track{Track()};
    // level is the level just won, so its share runs from TargetFill(level - 1) to
    // TargetFill(level). For level 5 on the second reward that is 1/3 to 2/3, or 33 to 67.
    const struct {
        int level;
        int reward;    // index on the track, -1 for none
        int from, to;  // the bar's percentages
    } cases[] = {{1, 0, 0, 33},  {2, 0, 33, 67},  {3, 0, 67, 100}, {4, 1, 0, 33},
                 {5, 1, 33, 67}, {6, 1, 67, 100}, {7, -1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const RewardProcess* found = track.FindNextReward(c.level);
        if (c.reward < 0) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        // Compared by address: the result must point into the track's own list, not at an equal
        // copy.
        ASSERT_EQ(found, &track.rewards[static_cast<size_t>(c.reward)]);
        // Rounded to the nearest whole number, so 2/3 becomes 67 and not 66, matching the
        // percentages the popup shows.
        EXPECT_EQ(std::lround(found->TargetFill(c.level - 1) * 100), c.from);
        EXPECT_EQ(std::lround(found->TargetFill(c.level) * 100), c.to);
    }
    EXPECT_EQ(RewardProcessData{}.FindNextReward(1), nullptr) << "an empty track has nothing pending";
}

TEST(UnlockPopup, AnIncompleteRewardFillsItsShareThenContinuesToTheResults) {
    TestGame game(WithTrack());
    // Level 1 is the first of the Cannon's three levels, so the bar goes from 0 to a third and the
    // reward stays incomplete.
    GameManager::Instance()->ShowTrainGunProcess(1);
    ASSERT_TRUE(Unlocks().isOpen());
    EXPECT_FALSE(Results().gameObject().activeSelf()) << "the results wait behind the popup";
    // Read before a frame has been stepped, so this is the bar's starting value and not its
    // target.
    EXPECT_EQ(Unlocks().currentProcessText->text(), "0%");
    EXPECT_EQ(Unlocks().graphic->skeletonDataName(), "GunCannon");
    // The button comes once the bar has reached its target, so waiting for it also makes the final
    // values below ready to read.
    ASSERT_TRUE(game.RunUntil([] { return Shown(Unlocks().continueNormalButton); }, 5));
    EXPECT_NEAR(Unlocks().processFill->fillAmount(), 1.0f / 3, 1e-4f);
    EXPECT_EQ(Unlocks().currentProcessText->text(), "33%");
    EXPECT_FALSE(Shown(Unlocks().claimButton));
    // The spark rides the bar's edge: a third of the way from the left end to the right.
    const float left = Unlocks().startPoint->transform().position().x;
    const float right = Unlocks().endPoint->transform().position().x;
    EXPECT_NEAR(Unlocks().loadingfx->transform().position().x, left + (right - left) / 3, 0.5f);

    game.Tap(*Unlocks().continueNormalButton);
    EXPECT_FALSE(Unlocks().isOpen());
    EXPECT_TRUE(Results().gameObject().activeSelf());
    EXPECT_TRUE(Results().isWin);
    // Filling a share must not unlock anything; the key is still unset and gives the fallback 0.
    EXPECT_EQ(game.world().store().GetInt(SaveKeyName::UnlockGunId(GunType::Cannon), 0), 0);
}

TEST(UnlockPopup, AFreeGunClaimUnlocksAndEquipsItAtOnceThenOpensTheResults) {
    TestGame game(WithTrack());
    TrainController& train = *TrainController::Instance();
    // Level 3 completes the Cannon, so the bar starts at the 67% left by level 2 and runs to full.
    GameManager::Instance()->ShowTrainGunProcess(3);
    EXPECT_EQ(Unlocks().currentProcessText->text(), "67%");
    ASSERT_TRUE(game.RunUntil([] { return Shown(Unlocks().claimButton); }, 6));
    EXPECT_TRUE(Unlocks().rewardShown());
    // The video badge is found as the claim button's first child, so this check depends on the
    // order of the children.
    EXPECT_FALSE(Unlocks().claimButton->transform().GetChild(0)->gameObject().activeSelf())
        << "a free reward shows no video badge";
    EXPECT_TRUE(Unlocks().lightingFx->isPlaying());
    // For a video reward the way past appears some time after the claim button, so its absence
    // here can only be judged after a wait.
    game.RunFor(2);
    EXPECT_FALSE(Shown(Unlocks().continueClaimButton)) << "nor a way past it";

    game.Tap(*Unlocks().claimButton);
    EXPECT_TRUE(UiManager::Instance()->barrierShown()) << "no second tap while the claim closes";
    // The key is spelled out where another test builds it with UnlockGunId. A change to its
    // format, which would lose the unlocks already stored, therefore fails here.
    EXPECT_EQ(game.world().store().GetInt("UnlockGunID_2", 0), 1);
    EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentGun, 0), 2);
    EXPECT_EQ(GameManager::Instance()->currentGunIndex, 2);
    EXPECT_EQ(train.gun->currentInfo.type, GunType::Cannon) << "the claim equips the gun at once";
    EXPECT_TRUE(train.updateGunFx->gameObject().activeSelf()) << "with the train's gun-change effect";
    EXPECT_TRUE(Pushed("LV_CLAIM_100_GUN_2"));
    EXPECT_FALSE(Shown(Unlocks().claimButton));

    // The popup stays up for about 1.5 s after the tap: still open at 1.4 s, gone at 1.6 s. The
    // unlock, the equipped gun and the event checked above are there at once and do not wait for
    // the close.
    game.RunFor(1.4f);
    EXPECT_TRUE(Unlocks().isOpen());
    EXPECT_FALSE(Results().gameObject().activeSelf());
    game.RunFor(0.2f);
    EXPECT_FALSE(Unlocks().isOpen());
    EXPECT_FALSE(UiManager::Instance()->barrierShown());
    EXPECT_TRUE(Results().gameObject().activeSelf());
    EXPECT_TRUE(Results().isWin);

    // Unlocked for good: the next level's list holds it.
    GameManager::Instance()->SetupGunUnlocked();
    const auto& unlocked = GameManager::Instance()->gunUnlocked;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), GunType::Cannon), unlocked.end());
}

TEST(UnlockPopup, AVideoTrainRewardCanBeClaimedOrPassedOver) {
    for (bool claim : {true, false}) {
        SCOPED_TRACE(claim ? "claimed" : "passed over");
        // Each choice gets a new game, so the train claimed in the first round is not already
        // owned in the second.
        TestGame game(WithTrack());
        GameManager::Instance()->ShowTrainGunProcess(6);
        ASSERT_TRUE(game.RunUntil([] { return Shown(Unlocks().claimButton); }, 6));
        EXPECT_EQ(Unlocks().graphic->skeletonDataName(), "WarTrain");
        EXPECT_TRUE(Unlocks().claimButton->transform().GetChild(0)->gameObject().activeSelf())
            << "the video badge";
        EXPECT_FALSE(Shown(Unlocks().continueClaimButton));
        // The way past a video reward comes later than the claim button, which is why it is first
        // checked to be hidden and then waited for.
        ASSERT_TRUE(game.RunUntil([] { return Shown(Unlocks().continueClaimButton); }, 3));
        game.Tap(claim ? *Unlocks().claimButton : *Unlocks().continueClaimButton);
        // Long enough for either choice to close the popup; a claim takes about 1.5 s.
        game.RunFor(1.6f);
        EXPECT_FALSE(Unlocks().isOpen());
        EXPECT_TRUE(Results().gameObject().activeSelf());
        EXPECT_EQ(game.world().store().GetInt("UnlockTrainID_2", 0), claim ? 1 : 0);
        // The fallback 1 is the default train's id, so a key that was never written reads as the
        // default train.
        EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentTrain, 1), claim ? 2 : 1);
        EXPECT_EQ(TrainController::Instance()->trainInfo.type,
                  claim ? TrainType::WarTrain : TrainType::DefaultTrain);
        EXPECT_EQ(Pushed("LV_CLAIM_100_TRAIN_2"), claim);
    }
}

TEST(UnlockPopup, AFailedVideoLeavesTheRewardOnOfferForAnotherTry) {
    TestGame game(WithTrack());
    GameManager::Instance()->ShowTrainGunProcess(6);
    ASSERT_TRUE(game.RunUntil([] { return Shown(Unlocks().continueClaimButton); }, 8));
    ISAdsManager& ads = *ISAdsManager::Instance();
    // Held by reference, so that the outcome can be changed again further down for the second try.
    DeviceProfile::Ads& device = Services::Of(game.world()).editProfile().ads;
    device.video = VideoOutcome::Fail;
    game.Tap(*Unlocks().claimButton);
    EXPECT_EQ(ads.counts.videosAsked, 1);
    // Longer than the 1.5 s or so that a claim takes to close, so a popup that is still open shows
    // that no claim was begun.
    game.RunFor(2);
    EXPECT_TRUE(Unlocks().isOpen()) << "nothing claimed, nothing closed";
    EXPECT_FALSE(UiManager::Instance()->barrierShown());
    EXPECT_TRUE(Shown(Unlocks().claimButton));
    EXPECT_TRUE(Shown(Unlocks().continueClaimButton));
    EXPECT_EQ(game.world().store().GetInt("UnlockTrainID_2", 0), 0);
    EXPECT_FALSE(Results().gameObject().activeSelf());

    device.video = VideoOutcome::Complete;  // the next try plays to its end
    game.Tap(*Unlocks().claimButton);
    // The counter runs on over both tries, so 2 means that the second tap asked for a video of its
    // own.
    EXPECT_EQ(ads.counts.videosAsked, 2);
    game.Step(5);  // the video shows, ends and grants its reward
    EXPECT_EQ(game.world().store().GetInt("UnlockTrainID_2", 0), 1);
    game.RunFor(1.6f);
    EXPECT_TRUE(Results().gameObject().activeSelf());
}

TEST(UnlockPopup, AWonLevelLeadsThroughTheClaimToTheNextLevelWithTheNewGun) {
    TestGame::Options o;
    std::string csv = rgtest::CsvHeader();
    // Two levels, so that winning the first leaves one to go on to.
    for (int level = 1; level <= 2; ++level)
        csv += rgtest::CsvLine("L" + std::to_string(level) + ",CP1,W1,T1", ",,", "1,1,1,1", "200");
    o.levelCsv = csv;
    // With claim 1 and span 1 a single win fills the whole bar.
    o.rewards = {GunReward(1, 1, GunType::Cannon, true)};
    o.beforeBuild = [](World& w) { w.store().SetInt(SaveKeyName::CurrentLevel, 1); };
    TestGame game(std::move(o));
    game.SetupAndStartLevel().ChooseAbility();
    game.KillTurn();
    // Here the popup is reached by winning the level and not by a direct call, so the way from the
    // last kill to ShowTrainGunProcess is tested too.
    ASSERT_TRUE(game.RunUntil([] { return Unlocks().isOpen(); }, 60)) << "the won level shows its reward";
    EXPECT_FALSE(Results().gameObject().activeSelf());
    ASSERT_TRUE(game.RunUntil([] { return Shown(Unlocks().claimButton); }, 6));
    game.Tap(*Unlocks().claimButton);
    ASSERT_TRUE(game.RunUntil([] { return Results().gameObject().activeSelf(); }, 3));
    EXPECT_TRUE(Results().isWin);

    Results().Close();  // what its buttons do
    ASSERT_TRUE(game.RunUntil([] { return !UiManager::Instance()->loadingUi->isShown(); }, 10))
        << "the next level loads";
    EXPECT_EQ(LevelManager::Instance()->currentLevel, 2);
    EXPECT_EQ(TrainController::Instance()->gun->currentInfo.type, GunType::Cannon)
        << "the claimed gun stays on";
    ChangeGunUi& change = *GameManager::Instance()->changeGunUis[0];
    EXPECT_TRUE(change.gameObject().activeSelf()) << "two guns now: one change button";
    // The button offers the gun that is not on the train. With the Cannon equipped that is AF1,
    // and no gun is left for the second button.
    EXPECT_EQ(change.gunId, static_cast<int>(GunType::AF1));
    EXPECT_FALSE(GameManager::Instance()->changeGunUis[1]->gameObject().activeSelf());
}

TEST(UnlockPopup, TheBotClaimsFreeRewardsAndTakesOrPassesVideosByItsStrategy) {
    const struct {
        const char* name;
        BotPlayer::Kind bot;
        int level;  // 3: the free gun, 6: the video train
        const char* key;
        int unlocked;
    } cases[] = {
        {"nearest, free gun", BotPlayer::Kind::Nearest, 3, "UnlockGunID_2", 1},
        {"still, free gun", BotPlayer::Kind::Still, 3, "UnlockGunID_2", 1},
        {"nearest, video train", BotPlayer::Kind::Nearest, 6, "UnlockTrainID_2", 1},
        {"still, video train", BotPlayer::Kind::Still, 6, "UnlockTrainID_2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game(WithTrack());
        BotPlayer bot(c.bot, 3);
        // Called after the bot is made but before it thinks, so its first look at the game already
        // finds the popup.
        GameManager::Instance()->ShowTrainGunProcess(c.level);
        bool results = false;
        // At most 600 frames, or 10 s at 60 a second. The bot acts before each step, so the game
        // handles its choice in the same round.
        for (int frame = 0; frame < 60 * 10 && !results; ++frame) {
            bot.Think(game.world());
            game.Step();
            results = Results().gameObject().activeSelf();
        }
        ASSERT_TRUE(results) << "the bot found its way to the results";
        // Passing over the video leaves the key at 0, yet that bot too has to arrive at the
        // results.
        EXPECT_EQ(game.world().store().GetInt(c.key, 0), c.unlocked);
    }
}

TEST(UnlockPopup, NoPopupPastTheTrackOrForARewardAlreadyOwned) {
    const struct {
        const char* name;
        int level;
        bool owned;
    } cases[] = {{"past the last claim", 7, false}, {"the gun is owned already", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame::Options o = WithTrack();
        // Stored before the game is built, so the Cannon is owned from the start. Level 3 would
        // otherwise complete it and open the popup.
        if (c.owned) o.beforeBuild = [](World& w) { w.store().SetInt("UnlockGunID_2", 1); };
        TestGame game(std::move(o));
        GameManager::Instance()->ShowTrainGunProcess(c.level);
        // Checked without stepping a frame: with nothing to offer, the results must open within
        // the call itself.
        EXPECT_FALSE(Unlocks().isOpen());
        EXPECT_TRUE(Results().gameObject().activeSelf());
        EXPECT_TRUE(Results().isWin);
    }
}

TEST(GunUnlocks, TheListKeepsEveryUnlockedRecordOfTheCatalogueEntryZeroIncluded) {
    TestGame game({});
    game.world().store().SetInt("UnlockGunID_3", 1);
    GunData catalogue;
    catalogue.guns.resize(4);
    const UnlockType unlocks[] = {UnlockType::Free, UnlockType::Free, UnlockType::ProcessReward,
                                  UnlockType::ProcessReward};
    // Entry i gets type i, so entry 0 is GunType::None. Entries 0 and 1 are free, 2 and 3 have to
    // be earned, and the store holds an unlock for 3 alone.
    for (int i = 0; i < 4; ++i) {
        catalogue.guns[static_cast<size_t>(i)].type = static_cast<GunType>(i);
        catalogue.guns[static_cast<size_t>(i)].unlockType = unlocks[i];
    }
    GameManager& gm = *GameManager::Instance();
    gm.gunData = &catalogue;
    gm.SetupGunUnlocked();
    // Entry 2 is left out for want of a stored unlock. Entry 0 stays in because its record is
    // free, although its type is None.
    EXPECT_EQ(gm.gunUnlocked, (std::vector<GunType>{GunType::None, GunType::AF1, GunType::Gatlingun}));
    // catalogue was declared after game and so is destroyed before it; the pointer must be back on
    // the game's own data by then.
    gm.gunData = &game.data().guns;
}

TEST(GunUnlocks, AStoredGunOrTrainOutsideTheCatalogueIsRepairedToTheDefault) {
    // Valid gun ids run from 1 to 6 and train ids from 1 to 3, so these values lie on both sides:
    // 0 and -2 below, 7 just past the guns, and 99 far out.
    for (int stored : {0, -2, 7, 99}) {
        SCOPED_TRACE("stored " + std::to_string(stored));
        // Made before the game, because the repair and its messages come while the game is being
        // built.
        LogCapture log;
        TestGame::Options o;
        o.beforeBuild = [stored](World& w) {
            w.store().SetInt(SaveKeyName::CurrentGun, stored);
            w.store().SetInt(SaveKeyName::CurrentTrain, stored);
        };
        TestGame game(std::move(o));
        // Read from the store and not from GameManager: the repaired id has to be written back, or
        // the next start would meet the bad one again.
        EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentGun), 1);
        EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentTrain), 1);
        TrainController& train = *TrainController::Instance();
        EXPECT_EQ(train.gun->currentInfo.type, GunType::AF1) << "a gun that fires";
        EXPECT_GT(train.gun->currentInfo.damage, 0);
        EXPECT_EQ(train.trainInfo.type, TrainType::DefaultTrain) << "a hull that takes hits";
        EXPECT_GT(train.CurrentHp(), 0);
        // An odd value is told; 0 is the unset default.
        EXPECT_EQ(log.Contains("Stored CurrentGun"), stored != 0);
        EXPECT_EQ(log.Contains("Stored CurrentTrain"), stored != 0);
    }
}

TEST(GunUnlocks, InstallingAnIdOutsideTheCatalogueStoresAndChangesNothing) {
    TestGame game({});
    GameManager& gm = *GameManager::Instance();
    // Starts from ids other than the default 1, so that falling back to the default would show up
    // as a change.
    gm.AssignNewGun(3);
    gm.AssignNewTrain(2);
    for (int bad : {0, -1, 7}) {
        SCOPED_TRACE("id " + std::to_string(bad));
        LogCapture log;
        gm.AssignNewGun(bad);
        // There are fewer trains than guns: 4 is the first id past the trains, as 7 is past the
        // guns.
        gm.AssignNewTrain(bad == 7 ? 4 : bad);
        // One error from each of the two calls; the capture is new in each round, so earlier
        // rounds do not add to the count.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentGun), 3);
        EXPECT_EQ(game.world().store().GetInt(SaveKeyName::CurrentTrain), 2);
        EXPECT_EQ(gm.currentGunIndex, 3);
        EXPECT_EQ(gm.currentTrainIndex, 2);
        // The stored id and the index could stay right while the gun on the train was swapped, so
        // the fitted gun is checked as well.
        EXPECT_EQ(TrainController::Instance()->gun->currentInfo.type, GunType::Gatlingun);
    }
}
