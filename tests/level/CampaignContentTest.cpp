#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "scene/DataLoader.h"
#include "scene/GameData.h"

using namespace rg;

namespace {

struct LevelShape {
    int checkpoints = 0;
    std::set<int> kinds;  // regular enemy kinds met
    int bosses = 0;       // boss turns
    float maxHpRate = 0;
};

LevelShape ShapeOf(const LevelData& table, const Level& level) {
    LevelShape s;
    s.checkpoints = static_cast<int>(level.checkpointStations.size());
    for (const CheckpointStation& cp : table.checkpointStations(level))
        for (const Wave& w : table.waves(cp))
            for (const Turn& t : table.turns(w)) {
                if (t.HasBoss()) ++s.bosses;
                for (const Enemy& e : table.enemies(t)) {
                    s.kinds.insert(e.index);
                    s.maxHpRate = std::max(s.maxHpRate, e.hpRate);
                }
            }
    return s;
}

}  // namespace

// The shipped campaign keeps its shape as it is retuned: a gentle first level of walkers at one
// checkpoint, a last level of five checkpoints with every regular kind and several bosses, every boss
// met somewhere, sturdier enemies late than early, and travel times that differ so that the stops
// between checkpoints are not all alike.
TEST(CampaignContent, TheShippedLevelsRiseFromAGentleStartToALateLevelOfFiveCheckpoints) {
    DataLoader::Result r = DataLoader::Load(std::string(RG_SOURCE_DIR) + "/data");
    for (const std::string& e : r.errors)
        ADD_FAILURE() << e;
    ASSERT_TRUE(r.data);
    const GameData& d = *r.data;
    ASSERT_GE(d.levelData.maxLevel(), 20);

    const LevelShape first = ShapeOf(d.levelData, d.levelData.levels[1]);
    EXPECT_EQ(first.checkpoints, 1);
    EXPECT_EQ(first.kinds, std::set<int>{1}) << "the first level has walkers only";
    EXPECT_EQ(first.bosses, 0);

    const LevelShape last = ShapeOf(d.levelData, d.levelData.levels[d.levelData.maxLevel()]);
    EXPECT_EQ(last.checkpoints, 5);
    EXPECT_EQ(last.kinds.size(), 3u);
    EXPECT_GE(last.bosses, 2);
    EXPECT_GT(last.maxHpRate, first.maxHpRate);

    std::set<int> bossesMet;
    std::set<int> travelTimes;
    for (int level = 1; level <= d.levelData.maxLevel(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Level& l = d.levelData.levels[level];
        EXPECT_GE(ShapeOf(d.levelData, l).checkpoints, 1);
        for (const CheckpointStation& cp : d.levelData.checkpointStations(l)) {
            travelTimes.insert(cp.moveToCheckpointDuration);
            for (const Wave& w : d.levelData.waves(cp))
                for (const Turn& t : d.levelData.turns(w))
                    if (t.HasBoss()) bossesMet.insert(t.boss.index);
        }
    }
    for (size_t boss = 1; boss < d.bossContent.baseBoss.size(); ++boss)
        EXPECT_TRUE(bossesMet.count(static_cast<int>(boss))) << "boss template " << boss << " is never met";
    EXPECT_GE(travelTimes.size(), 4u);
}
