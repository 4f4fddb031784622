/*
 * Checks how the simulator reports bosses, first on results filled in by hand, then on a one-level
 * campaign played through RunSim. The JSON is matched as exact text, so its indentation and line
 * breaks are part of what is tested.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/SimCommand.h"
#include "app/Simulator.h"
#include "platform/log/Log.h"
#include "support/DataFolderCopy.h"

using namespace rg;

namespace {

// The shipped data with a level table of one short level: a few walkers, then a frail Gobbo.
struct OneBossLevel {
    rgtest::DataFolderCopy copy{"boss_sim"};
    OneBossLevel() {
        copy.Write("LD.csv",
                   "header\nheader\nA,B,C,D,E,F,G,H,I,J,K,L,M,N\n"
                   "L1,CP1,W1,T1,,,,1,2,1,1,,,40\n"
                   ",,,T2,1,1,0.05,1,1,1,1,,,\n");
    }
};

}  // namespace

TEST(SimBosses, EachLevelsLineAndRecordNameTheBossesMetAndThoseBeaten) {
    Simulator::LevelResult r;
    r.level = 5;
    r.outcome = Simulator::LevelResult::Outcome::Won;
    r.bossesMet = {"Gobbo", "SpiderTrain"};
    r.bossesKilled = {"Gobbo"};
    // Gobbo is in both lists and so reads as beaten, while SpiderTrain is only in bossesMet and
    // reads as not beaten.
    EXPECT_NE(Simulator::FormatLine(r).find("; bosses Gobbo beaten, SpiderTrain not beaten"),
              std::string::npos)
        << Simulator::FormatLine(r);
    Simulator::LevelResult none;
    EXPECT_EQ(Simulator::FormatLine(none).find("bosses"), std::string::npos) << "a level without bosses";

    Simulator::Report report;
    report.levels = {r, none};
    const std::string json = Simulator::FormatJson(report);
    EXPECT_NE(json.find("\"bossesMet\": [\n        \"Gobbo\",\n        \"SpiderTrain\"\n      ]"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"bossesKilled\": [\n        \"Gobbo\"\n      ]"), std::string::npos) << json;
    // The text line drops its bosses part when none were met, but the JSON record keeps the key
    // with an empty array.
    EXPECT_NE(json.find("\"bossesMet\": []"), std::string::npos) << json;
}

TEST(SimBosses, APlayedBossTurnIsReportedMetAndBeaten) {
    Log::SetConsole(false);
    OneBossLevel data;
    SimOptions options;
    options.dataDir = data.copy.dir();
    options.seed = 2;
    options.json = true;
    std::ostringstream out, err;
    // EXPECT rather than ASSERT, so that a failed run still reaches the call that turns console
    // logging back on for later tests.
    EXPECT_EQ(RunSim(options, out, err), 0) << err.str();
    Log::SetConsole(true);
    EXPECT_NE(out.str().find("\"result\": \"won\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"bossesMet\": [\n        \"Gobbo\"\n      ]"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"bossesKilled\": [\n        \"Gobbo\"\n      ]"), std::string::npos)
        << out.str();
}
