/*
 * Checks the reward track that the loader reads from rewards.json, together with its ties to the
 * guns and the clip recipes. The first test takes the repository's own data and looks at the
 * campaign as a whole: what is locked can be earned, and no level up to the last claim is left
 * without a reward. The second puts a fixed track into a copy of the data, makes one edit and
 * expects the load to be refused, so its indexes and messages depend on that fixed track and not
 * on the shipped one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "scene/DataLoader.h"
#include "support/DataCopy.h"

using namespace rg;

using rgtest::DataCopy;

namespace {

// An unlock track of the tests' own in place of the shipped one, so that tuning the campaign leaves them
// alone.
void UseTestTrack(DataCopy& data) {
    // The text starts at the key and ends with the array's closing bracket and comma, the same
    // stretch that is cut out below. Each span equals the number of levels since the previous
    // claim, for example 2 for the claim at 5 after the one at 3, so a span lowered by 1 is
    // already an error.
    const char* const track = R"("rewards": [
    {"levelClaim": 2, "numberOfLevelsToReceive": 2, "rewardType": "Gun", "gunType": "Cannon", "isFree": true},
    {"levelClaim": 3, "numberOfLevelsToReceive": 1, "rewardType": "Train", "trainType": "WarTrain", "isFree": false},
    {"levelClaim": 5, "numberOfLevelsToReceive": 2, "rewardType": "Gun", "gunType": "Gatlingun", "isFree": true},
    {"levelClaim": 7, "numberOfLevelsToReceive": 2, "rewardType": "Gun", "gunType": "Barret", "isFree": false},
    {"levelClaim": 9, "numberOfLevelsToReceive": 2, "rewardType": "Train", "trainType": "HitechTrain", "isFree": true},
    {"levelClaim": 10, "numberOfLevelsToReceive": 1, "rewardType": "Gun", "gunType": "MachineGun", "isFree": false},
    {"levelClaim": 12, "numberOfLevelsToReceive": 2, "rewardType": "Gun", "gunType": "LazerGun", "isFree": true}
  ],)";
    std::ifstream in(data.Path("rewards.json"));
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const size_t from = text.find("\"rewards\": [");
    // Takes the first closing bracket with a comma after the key. This needs a track whose rewards
    // hold no arrays of their own and a further key after it.
    const size_t to = text.find("],", from);
    // One check covers both searches: if the key is missing, from is npos, and a search that
    // starts there finds nothing either.
    ASSERT_NE(to, std::string::npos);
    // The 2 takes in the bracket and comma themselves, which the new text brings along again.
    text.replace(from, to + 2 - from, track);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // test edits or loads it.
    std::ofstream(data.Path("rewards.json")) << text;
}

}  // namespace

TEST(RewardData, TheShippedTrackUnlocksEveryLockedGunAndTrainWithinTheCampaign) {
    DataLoader::Result r = DataLoader::Load(std::string(RG_SOURCE_DIR) + "/data");
    for (const std::string& e : r.errors)
        ADD_FAILURE() << e;
    ASSERT_TRUE(r.data);
    const GameData& d = *r.data;
    for (const GunInfo& gun : d.guns.guns) {
        // A free gun needs no reward, and the loader refuses one on the track, as the AF1 case
        // below shows.
        if (gun.unlockType == UnlockType::Free) continue;
        EXPECT_TRUE(std::any_of(d.unlocks.track.rewards.begin(), d.unlocks.track.rewards.end(),
                                [&](const RewardProcess& p) { return p.isGun() && p.gunType == gun.type; }))
            << gun.name << " can be earned";
    }
    for (const TrainInfo& train : d.trains.trains) {
        if (train.unlockType == UnlockType::Free) continue;
        EXPECT_TRUE(
            std::any_of(d.unlocks.track.rewards.begin(), d.unlocks.track.rewards.end(),
                        [&](const RewardProcess& p) { return !p.isGun() && p.trainType == train.type; }))
            << train.name << " can be earned";
    }
    ASSERT_FALSE(d.unlocks.track.rewards.empty());
    // The last reward is won before the last level, so that it is not the only thing the campaign's end
    // gives.
    EXPECT_LT(d.unlocks.track.rewards.back().levelClaim, static_cast<int>(d.levelData.levels.size()) - 1);
    // Every level before the last claim has a reward pending, its bar starting at or above empty.
    for (int level = 1; level <= d.unlocks.track.rewards.back().levelClaim; ++level) {
        const RewardProcess* p = d.unlocks.track.FindNextReward(level);
        ASSERT_NE(p, nullptr) << "level " << level;
        // The bar starts where the previous level left it. With a claim at 5 after one at 3, level
        // 4 starts at TargetFill(3): a span of 2 gives 0, while a span of 1 would give -1.
        EXPECT_GE(p->TargetFill(level - 1), 0) << "level " << level;
    }
}

TEST(RewardData, ABrokenTrackIsRefusedWithFileLineAndField) {
    // The indexes in the messages count the fixed track from 0, so rewards[2] is the claim at
    // level 5. When a gun comes up twice, the later entry is blamed: the second Cannon stands at
    // index 5, the first at 0.
    const struct {
        const char* name;
        std::string from, to;
        const char* file;  // the file the edit goes into
        bool lineOfEdit;   // the message gives the edited line (else line 1)
        std::string message;
    } cases[] = {
        {"a span that would start the bar below empty", R"("levelClaim": 5, "numberOfLevelsToReceive": 2)",
         R"("levelClaim": 5, "numberOfLevelsToReceive": 1)", "rewards.json", true,
         "rewards[2].numberOfLevelsToReceive: must cover the 2 levels since the previous reward, got 1"},
        {"claims out of order", R"("levelClaim": 3,)", R"("levelClaim": 2,)", "rewards.json", true,
         "rewards[1].levelClaim: must come after the previous reward's level 2, got 2"},
        {"an unknown gun", R"("gunType": "Barret")", R"("gunType": "Baret")", "rewards.json", true,
         "rewards[3].gunType: \"Baret\" is not one of AF1, Cannon, Gatlingun, Barret, MachineGun, LazerGun"},
        {"a gun rewarded twice", R"("gunType": "MachineGun")", R"("gunType": "Cannon")", "rewards.json", true,
         "rewards[5].gunType: is rewarded twice"},
        {"a free gun as a reward", R"("gunType": "Cannon")", R"("gunType": "AF1")", "rewards.json", true,
         "rewards[0].gunType: AF1 is free in guns.json: the reward would never show"},
        {"a clip without a recipe", R"("claimSuccessClip": "ClaimSuccess")", R"("claimSuccessClip": "Claim")",
         "rewards.json", true, "popup.claimSuccessClip: no recipe in synth.json for the clip \"Claim\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataCopy data;
        UseTestTrack(data);
        // Has to come after UseTestTrack, since the texts to be replaced are written for the fixed
        // track and the line number must be that of the rewritten file.
        const int line = data.Replace(c.file, c.from, c.to);
        DataLoader::Result r = DataLoader::Load(data.dir.string());
        EXPECT_FALSE(r.data);
        // The message names rewards.json whichever file the edit goes into.
        const std::string expected = (data.dir / "rewards.json").string() + ":" +
                                     std::to_string(c.lineOfEdit ? line : 1) + ": " + c.message;
        EXPECT_TRUE(std::find(r.errors.begin(), r.errors.end(), expected) != r.errors.end())
            << "expected " << expected << "\ngot " << (r.errors.empty() ? "nothing" : r.errors.front());
    }
}
