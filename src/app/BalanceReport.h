#pragma once
#include <string>
#include <vector>

#include "app/BalanceStats.h"
#include "app/BalanceTargets.h"

namespace rg {

// The balance runs written for a level designer: one HTML page to open first (a chart per measure across
// the levels, the numbers of every level, a table per level with its worst runs and the command that
// replays each), a CSV of the levels and a CSV of every run.
class BalanceReport {
public:
    struct Input {
        std::vector<BalanceRun> runs;
        std::vector<LevelStats> levels;  // per bot, in level order
        const BalanceTargets* targets = nullptr;
        std::vector<std::string> findings;           // what fell outside the targets
        std::string commandLine;                     // as given
        std::string replayPrefix = "railguard sim";  // the replay commands start so (with --data if given)
        double wallSeconds = 0;
        int jobs = 1;
    };

    static std::string LevelsCsv(const Input& in);
    static std::string RunsCsv(const Input& in);
    static std::string Html(const Input& in);
    // The numbers table as plain text, a line per bot and level.
    static std::string Table(const Input& in);
    // The command that replays a run.
    static std::string ReplayCommand(const Input& in, const BalanceRun& run);
    // Every damage source of the runs, in the order they first appear.
    static std::vector<std::string> Sources(const Input& in);

    // Writes index.html, levels.csv and runs.csv into `dir` (made if missing); false with `error` set.
    static bool Write(const Input& in, const std::string& dir, std::string& error);
};

}  // namespace rg
