/*
 * Checks the arithmetic that turns single runs into a level's numbers, using runs written by hand
 * so that nothing has to be simulated. Played builds one run's record, and LevelStats::Of picks
 * one bot's runs of one level out of a mixed list. Spread and WilsonInterval are tried directly on
 * tables of small inputs, empty ones included.
 */
#include <gtest/gtest.h>

#include "app/BalanceStats.h"

using namespace rg;
using Outcome = Simulator::LevelResult::Outcome;

namespace {

// hp is a share from 0 to 1 although the field is called a percentage; the statistics give it as 0
// to 100.
BalanceRun Played(const std::string& bot, int level, uint64_t seed, Outcome outcome, double seconds, float hp,
                  int checkpoints, std::vector<Simulator::LevelResult::Damage> damage = {}) {
    BalanceRun r;
    r.bot = bot;
    r.level = level;
    r.seed = seed;
    r.result.level = level;
    r.result.outcome = outcome;
    r.result.seconds = seconds;
    r.result.trainHpPercent = hp;
    r.result.checkpointsPassed = checkpoints;
    r.result.damageTaken = std::move(damage);
    return r;
}

}  // namespace

TEST(BalanceStats, SpreadOfAFewValues) {
    // Percentiles interpolate between the sorted values at position p * (n - 1): for 1, 2, 3, 4
    // the p10 lies at 0.3, giving 1.3. The deviation divides by n - 1, here the root of 5 / 3, and
    // is 0 for a single value.
    struct Case {
        std::vector<double> values;
        double mean, sd, p10, median, p90;
    } cases[] = {
        {{}, 0, 0, 0, 0, 0},
        {{7}, 7, 0, 7, 7, 7},
        {{4, 1, 3, 2}, 2.5, 1.2909944, 1.3, 2.5, 3.7},
        {{10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 10.0 / 11, 3.0151134, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Spread s = Spread::Of(c.values);
        EXPECT_EQ(s.count, static_cast<int>(c.values.size()));
        EXPECT_NEAR(s.mean, c.mean, 1e-6);
        EXPECT_NEAR(s.sd, c.sd, 1e-6);
        EXPECT_NEAR(s.p10, c.p10, 1e-9);
        EXPECT_NEAR(s.median, c.median, 1e-9);
        EXPECT_NEAR(s.p90, c.p90, 1e-9);
    }
}

// For 0 wins in 10 the upper end is z² / (n + z²) with z = 1.96, so 3.84 / 13.84 or 27.75 %. No
// runs at all give the whole range.
TEST(BalanceStats, WilsonIntervalStaysInsideZeroToHundredAtTheEnds) {
    struct Case {
        int won, runs;
        double low, high;
    } cases[] = {{0, 10, 0, 27.75},
                 {10, 10, 72.25, 100},
                 {5, 10, 23.66, 76.34},
                 {196, 200, 94.97, 99.22},
                 {0, 0, 0, 100}};
    for (const Case& c : cases) {
        // -1 lies outside the possible range, so a result that is never written fails the checks.
        double low = -1, high = -1;
        WilsonInterval(c.won, c.runs, low, high);
        EXPECT_NEAR(low, c.low, 0.01) << c.won << "/" << c.runs;
        EXPECT_NEAR(high, c.high, 0.01) << c.won << "/" << c.runs;
    }
}

// Counts, the win share, health over the won runs only, damage per source with the runs it spared
// counted as 0, and the runs of other bots and levels left out.
TEST(BalanceStats, ALevelsRunsAddUp) {
    // The last two runs carry a source of their own, so letting in another bot or level would
    // lengthen the damage list.
    const std::vector<BalanceRun> runs = {
        Played("careful", 3, 11, Outcome::Won, 100, 0.5f, 2, {{"SpiderCreep1", 300, 10}, {"Gobbo", 100, 1}}),
        Played("careful", 3, 12, Outcome::Lost, 60, 0, 1, {{"Gobbo", 900, 9}}),
        Played("careful", 3, 13, Outcome::Won, 140, 0.9f, 2, {}),
        Played("careful", 3, 14, Outcome::Stalled, 1800, 0.2f, 1, {{"SpiderCreep1", 60, 2}}),
        Played("sloppy", 3, 15, Outcome::Lost, 10, 0, 0, {{"BatCreep", 5000, 50}}),
        Played("careful", 4, 16, Outcome::Lost, 10, 0, 0, {{"BatCreep", 5000, 50}}),
    };
    LevelStats s = LevelStats::Of(runs, "careful", 3);
    EXPECT_EQ(s.runs, 4);
    EXPECT_EQ(s.won, 2);
    EXPECT_EQ(s.lost, 1);
    EXPECT_EQ(s.stalled, 1);
    EXPECT_DOUBLE_EQ(s.winPercent, 50);
    EXPECT_NEAR(s.seconds.mean, (100 + 60 + 140 + 1800) / 4.0, 1e-9);
    EXPECT_EQ(s.hpLeftPercent.count, 2);
    // (50 + 90) / 2, from the two won runs.
    EXPECT_NEAR(s.hpLeftPercent.mean, 70, 1e-4);
    EXPECT_NEAR(s.checkpointsPassed.mean, 1.5, 1e-9);
    ASSERT_EQ(s.damage.size(), 2u);
    // Sources are not sorted by mean damage: this one, at 90, comes before Gobbo at 250.
    EXPECT_EQ(s.damage[0].source, "SpiderCreep1");
    EXPECT_NEAR(s.damage[0].damage.mean, (300 + 0 + 0 + 60) / 4.0, 1e-9);
    EXPECT_EQ(s.damage[1].source, "Gobbo");
    EXPECT_NEAR(s.damage[1].damage.mean, (100 + 900) / 4.0, 1e-9);
    EXPECT_NEAR(s.damage[1].damage.max, 900, 1e-9);
}

// Losses first, the one that got least far and soonest first; then wins by the least health left.
TEST(BalanceStats, TheWorstRunsComeFirst) {
    const std::vector<BalanceRun> runs = {
        Played("careful", 2, 1, Outcome::Won, 100, 0.8f, 3),
        Played("careful", 2, 2, Outcome::Lost, 90, 0, 2),
        Played("careful", 2, 3, Outcome::Won, 100, 0.1f, 3),
        Played("careful", 2, 4, Outcome::Lost, 80, 0, 1),
        Played("careful", 2, 5, Outcome::Lost, 50, 0, 1),
        Played("careful", 2, 6, Outcome::Won, 90, 0.1f, 3),
    };
    // Seeds 5 and 4 both passed one checkpoint, and 5 lost sooner; seed 2 got further. The wins of
    // 3 and 6 tie on health and keep their order in the list. The limit of 5 drops seed 1.
    LevelStats s = LevelStats::Of(runs, "careful", 2, 5);
    std::vector<uint64_t> seeds;
    // worst holds positions in the list given to Of, so it has meaning only together with that
    // list.
    for (size_t i : s.worst)
        seeds.push_back(runs[i].seed);
    EXPECT_EQ(seeds, (std::vector<uint64_t>{5, 4, 2, 3, 6}));
    EXPECT_EQ(LevelStats::Of(runs, "careful", 2).worst.size(), 3u);
}
