#pragma once
#include <map>
#include <string>
#include <vector>

namespace rg {

struct LevelStats;

// The win rates a level should land in, per bot, and how much easier a level may be than the one before
// it. Read from data/balance.json; bands given on the command line take the place of the file's for
// their levels.
class BalanceTargets {
public:
    struct Band {
        int firstLevel = 1;
        int lastLevel = 1;
        double minWinPercent = 0;
        double maxWinPercent = 100;
        bool Covers(int level) const { return level >= firstLevel && level <= lastLevel; }
    };

    static constexpr const char* kFile = "balance.json";
    // The next level's win rate may be above this level's by this many points at most: a level is not
    // harder than the next by more than that.
    double maxRiseToNextLevel = 100;

    // Reads `path`; false with every "file:line: field: what" message in `errors`.
    static bool Load(const std::string& path, BalanceTargets& out, std::vector<std::string>& errors);
    // "LEVELS:MIN-MAX" in percent, such as "1:98-100" or "5-9:60-90"; false with the reason.
    static bool ParseBand(const std::string& text, Band& out, std::string& why);

    // The command line's band for `level` when it gives one, else the file's for `bot`; null when none.
    const Band* BandFor(const std::string& bot, int level) const;

    // What falls outside the targets, one line each: a level's win rate outside its band, or above the
    // level before's by more than maxRiseToNextLevel. `stats` in level order per bot.
    std::vector<std::string> Check(const std::vector<LevelStats>& stats) const;
    void AddCommandLineBand(const Band& band) { commandLine_.push_back(band); }
    void SetBands(const std::string& bot, std::vector<Band> bands) { bots_[bot] = std::move(bands); }

private:
    std::map<std::string, std::vector<Band>> bots_;
    std::vector<Band> commandLine_;  // for every bot
};

}  // namespace rg
