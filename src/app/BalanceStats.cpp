/*
 * Condenses runs into the figures of the balance report. LevelStats::Of picks the runs of one bot
 * and level, counts outcomes, hands the collected values to Spread::Of and the win count to
 * WilsonInterval, and finally ranks the runs to find the worst. It works with indices into the
 * given vector, and the worst runs are returned as such indices, so they hold only for that vector
 * in that order.
 */
#include "app/BalanceStats.h"

#include <algorithm>
#include <cmath>

namespace rg {

namespace {

// Needs sorted input and interpolates between neighbours. For 10, 20, 30, 40, 50 and p = 0.1 the
// position is 0.4, which gives 14.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const double at = p * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(at));
    // Stays on the last element when there is no next one, as with a single value.
    const size_t above = std::min(below + 1, sorted.size() - 1);
    const double f = at - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * f;
}

// Worse first: a loss before a win; among losses the one that got least far, then the sooner; among
// wins the one with the least health left, then the slower.
bool Worse(const BalanceRun& a, const BalanceRun& b) {
    if (a.won() != b.won()) return !a.won();
    const Simulator::LevelResult &x = a.result, &y = b.result;
    if (!a.won()) {
        if (x.checkpointsPassed != y.checkpointsPassed) return x.checkpointsPassed < y.checkpointsPassed;
        if (x.seconds != y.seconds) return x.seconds < y.seconds;
    } else {
        if (x.trainHpPercent != y.trainHpPercent) return x.trainHpPercent < y.trainHpPercent;
        if (x.seconds != y.seconds) return x.seconds > y.seconds;
    }
    // The seed breaks remaining ties, so the same runs are listed in the same order each time.
    return a.seed < b.seed;
}

}  // namespace

// Takes its argument by value because it sorts it. An empty list returns a default Spread.
Spread Spread::Of(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    s.count = static_cast<int>(values.size());
    double sum = 0;
    for (double v : values)
        sum += v;
    s.mean = sum / static_cast<double>(values.size());
    double sq = 0;
    for (double v : values)
        sq += (v - s.mean) * (v - s.mean);
    // Divides by n - 1, as the runs are a sample: 2, 4, 6 give 8 / 2 and so 2. A single value has
    // no deviation and would divide by zero.
    s.sd = values.size() > 1 ? std::sqrt(sq / static_cast<double>(values.size() - 1)) : 0;
    s.min = values.front();
    s.max = values.back();
    s.p10 = Percentile(values, 0.1);
    s.median = Percentile(values, 0.5);
    s.p90 = Percentile(values, 0.9);
    return s;
}

// Stays useful for few runs and extreme rates: 10 wins of 20 give about 29.9 to 70.1 %, and 20 of
// 20 about 83.9 to 100 %.
void WilsonInterval(int won, int runs, double& lowPercent, double& highPercent) {
    // Without runs nothing is known, so the interval is the full range.
    if (runs <= 0) {
        lowPercent = 0;
        highPercent = 100;
        return;
    }
    constexpr double z = 1.959964;
    const double n = runs, p = won / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    lowPercent = std::max(0.0, centre - half) * 100;
    highPercent = std::min(1.0, centre + half) * 100;
}

LevelStats LevelStats::Of(const std::vector<BalanceRun>& runs, const std::string& bot, int level,
                          size_t worstCount) {
    LevelStats s;
    s.bot = bot;
    s.level = level;
    std::vector<size_t> mine;
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].bot == bot && runs[i].level == level) mine.push_back(i);
    s.runs = static_cast<int>(mine.size());

    std::vector<double> seconds, hp, abilities, coins, seeds, checkpoints;
    for (size_t i : mine) {
        const Simulator::LevelResult& r = runs[i].result;
        switch (r.outcome) {
            case Simulator::LevelResult::Outcome::Won:
                ++s.won;
                // Health is collected for won runs only, so this spread can have fewer values than
                // there are runs.
                hp.push_back(r.trainHpPercent * 100.0);
                break;
            case Simulator::LevelResult::Outcome::Lost:
                ++s.lost;
                break;
            case Simulator::LevelResult::Outcome::Stalled:
                ++s.stalled;
                break;
            case Simulator::LevelResult::Outcome::Left:
                ++s.left;
                break;
        }
        s.revived += r.revived;
        seconds.push_back(r.seconds);
        abilities.push_back(r.abilities);
        coins.push_back(r.coins);
        seeds.push_back(r.seedExp);
        checkpoints.push_back(r.checkpointsPassed);
        for (const Simulator::LevelResult::Damage& d : r.damageTaken)
            if (std::none_of(s.damage.begin(), s.damage.end(),
                             [&](const Source& known) { return known.source == d.source; }))
                s.damage.push_back({d.source, {}});
    }
    // Stalled and left runs are part of the total and lower the rate just as losses do.
    s.winPercent = s.runs > 0 ? 100.0 * s.won / s.runs : 0;
    WilsonInterval(s.won, s.runs, s.winLowPercent, s.winHighPercent);
    s.seconds = Spread::Of(seconds);
    s.hpLeftPercent = Spread::Of(hp);
    s.abilities = Spread::Of(abilities);
    s.coins = Spread::Of(coins);
    s.seedExp = Spread::Of(seeds);
    s.checkpointsPassed = Spread::Of(checkpoints);
    // Runs that a source did not hurt add a 0, so the mean is per run: 30 damage in one of three
    // runs gives 10.
    for (Source& source : s.damage) {
        std::vector<double> dealt;
        for (size_t i : mine) {
            double sum = 0;
            for (const Simulator::LevelResult::Damage& d : runs[i].result.damageTaken)
                if (d.source == source.source) sum += d.damage;
            dealt.push_back(sum);
        }
        source.damage = Spread::Of(dealt);
    }

    // Sorts the indices, not the runs, which stay where they are.
    std::sort(mine.begin(), mine.end(), [&](size_t a, size_t b) { return Worse(runs[a], runs[b]); });
    mine.resize(std::min(mine.size(), worstCount));
    s.worst = mine;
    return s;
}

}  // namespace rg
