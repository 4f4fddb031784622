/*
 * Checks the save written for a player who arrives at a given level, and a game started from such
 * a save. The first test gives ProgressAtLevel::Write a small track made by hand and compares
 * everything that lands in the store. The second lets HeadlessGame::Open do the same with the
 * shipped data, works out the expected gear from the track itself, and compares it with the
 * started game.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/ProgressAtLevel.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/store/MemoryStore.h"
#include "progression/RewardProcessData.h"
#include "train/TrainController.h"
#include "weapons/BaseGun.h"

using namespace rg;

// The save of a player who won every level before: the rewards of those wins, the newest installed.
TEST(ProgressAtLevel, HoldsTheRewardsWonBeforeTheLevelWithTheNewestInstalled) {
    RewardProcessData track;
    track.rewards = {{2, 2, RewardProcessType::Gun, GunType::Cannon, TrainType::None, true},
                     {3, 1, RewardProcessType::Train, GunType::None, TrainType::WarTrain, false},
                     {5, 2, RewardProcessType::Gun, GunType::Gatlingun, TrainType::None, true}};
    using Keys = std::map<std::string, int>;
    // A reward counts when its level is below the one asked for. At level 3 the Cannon of level 2
    // is unlocked and installed, while the train of level 3 is still to be won. At level 6 both
    // guns are unlocked and CurrentGun is 3, the later one.
    struct Case {
        int level;
        // The whole content of the store: a key too many fails the comparison as much as a missing
        // one.
        Keys keys;
    } cases[] = {
        {1, {{"CurrentLevel", 1}}},
        {2, {{"CurrentLevel", 2}, {"TutorialShowed", 1}, {"ReceiveGunnerYellow", 1}}},
        {3,
         {{"CurrentLevel", 3},
          {"TutorialShowed", 1},
          {"ReceiveGunnerYellow", 1},
          {"UnlockGunID_2", 1},
          {"CurrentGun", 2}}},
        {6,
         {{"CurrentLevel", 6},
          {"TutorialShowed", 1},
          {"ReceiveGunnerYellow", 1},
          {"UnlockGunID_2", 1},
          {"UnlockGunID_3", 1},
          {"CurrentGun", 3},
          {"UnlockTrainID_2", 1},
          {"CurrentTrain", 2}}},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        ASSERT_TRUE(ProgressAtLevel::Write(track, c.level, store));
        Keys got;
        // std::get throws if a value is a string, so this also holds the writer to integers.
        for (const auto& [key, value] : store.values())
            got[key] = std::get<int>(value);
        EXPECT_EQ(got, c.keys) << "level " << c.level;
    }
}

// A headless game set up at a later level starts it with the newest gun and train the track gave by
// then installed, and on the home screen rather than the lesson.
TEST(ProgressAtLevel, AHeadlessGameStartsWithThatGear) {
    HeadlessGame::Setup setup;
    setup.dataDir = std::string(RG_SOURCE_DIR) + "/data";
    setup.progressLevel = 6;
    std::ostringstream err;
    std::unique_ptr<GameSession> game = HeadlessGame::Open(setup, err);
    ASSERT_TRUE(game) << err.str();
    // The gear a player has with no rewards. Each reward below the level replaces it, so the last
    // one in the track's order counts as the newest.
    GunType gun = GunType::AF1;
    TrainType train = TrainType::DefaultTrain;
    for (const RewardProcess& r : game->data().unlocks.track.rewards) {
        if (r.levelClaim >= setup.progressLevel) continue;
        if (r.isGun())
            gun = r.gunType;
        else
            train = r.trainType;
    }
    // Without a gun and a train won by then, the comparisons below would pass on the starting gear
    // and prove nothing.
    ASSERT_NE(gun, GunType::AF1) << "the shipped track gives a gun before level 6";
    ASSERT_NE(train, TrainType::DefaultTrain) << "the shipped track gives a train before level 6";

    game->Start();
    GameManager& gm = *GameManager::Instance();
    EXPECT_EQ(gm.currentGunIndex, static_cast<int>(gun));
    EXPECT_EQ(gm.currentTrainIndex, static_cast<int>(train));
    TrainController& hull = *TrainController::Instance();
    // The train's enum value is used directly as its index in the data, so the two orders must
    // agree.
    EXPECT_EQ(hull.trainInfo.hp, game->data().trains.trains[static_cast<size_t>(train)].hp);
    EXPECT_EQ(hull.gun->gunInfo.type, gun);
    EXPECT_EQ(gm.screenName, ScreenName::Home) << "a returning player sees the home screen";
    EXPECT_EQ(LevelManager::Instance()->currentLevel, setup.progressLevel);
}
