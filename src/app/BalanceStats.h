#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/Simulator.h"

namespace rg {

// One play of one level by one bot, as the balance runs make it: the level's result and the seed that
// replays it.
struct BalanceRun {
    std::string bot;
    int level = 0;
    uint64_t seed = 0;
    Simulator::LevelResult result;
    bool won() const { return result.outcome == Simulator::LevelResult::Outcome::Won; }
};

// How a measure spread over the runs of a level. All zero when no run had it.
struct Spread {
    int count = 0;
    double mean = 0;
    double sd = 0;  // of the runs (not of the mean)
    double min = 0;
    double p10 = 0;
    double median = 0;
    double p90 = 0;
    double max = 0;

    // Percentiles by linear interpolation between the sorted values.
    static Spread Of(std::vector<double> values);
};

// What the runs of one bot on one level add up to.
struct LevelStats {
    std::string bot;
    int level = 0;
    int runs = 0;
    int won = 0;
    int lost = 0;
    int stalled = 0;  // neither won nor lost in the time allowed (counted as not won)
    int left = 0;     // walked out to the home screen (counted as not won)
    int revived = 0;  // runs in which the train was destroyed once and brought back
    double winPercent = 0;
    // The 95 % interval of the win rate a level would show over very many runs (Wilson's score interval).
    double winLowPercent = 0;
    double winHighPercent = 0;
    Spread seconds;        // game seconds of every run, won or not
    Spread hpLeftPercent;  // of the won runs: the share of the train's hit points left
    Spread abilities;
    Spread coins;
    Spread seedExp;
    Spread checkpointsPassed;
    struct Source {
        std::string source;
        Spread damage;  // over every run; 0 in a run the source did not hurt the train
    };
    std::vector<Source> damage;  // in the order the sources first hit in the runs
    std::vector<size_t> worst;   // indices into the runs, the worst first

    // Sums, shares and spreads of `runs` (any order) for `bot` and `level`; runs of other bots and levels
    // are left out. The worst are the lost runs that got least far and soonest, then the won ones with the
    // least health left; `worstCount` of them at most.
    static LevelStats Of(const std::vector<BalanceRun>& runs, const std::string& bot, int level,
                         size_t worstCount = 3);
};

// The 95 % Wilson score interval of `won` wins in `runs`, in percent.
void WilsonInterval(int won, int runs, double& lowPercent, double& highPercent);

}  // namespace rg
