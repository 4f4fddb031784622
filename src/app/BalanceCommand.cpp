/*
 * Takes the balance command from its options to an exit status. Bots, run count, game data, levels
 * and targets are checked before the first run, so a typing mistake fails at once and not after a
 * long simulation. The runs are then reduced to statistics for each bot and level, compared with
 * the targets and written as a report. Errors and progress go to one stream and results to the
 * other, so the results can be redirected alone.
 */
#include "app/BalanceCommand.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>

#include "app/BalanceReport.h"
#include "app/BalanceRunner.h"
#include "app/BalanceTargets.h"
#include "app/BotPlayer.h"
#include "scene/DataLoader.h"

namespace rg {

namespace {

// Empty pieces are dropped: "careful,,sloppy" gives two names, and "," gives an empty list, which
// RunBalance rejects.
std::vector<std::string> SplitBots(const std::string& text) {
    std::vector<std::string> bots;
    size_t from = 0;
    while (from <= text.size()) {
        // When no comma is left, find returns npos and min turns it into the text's length. The
        // last piece then ends there, and the next start lies past the end, which stops the loop.
        const size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) bots.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return bots;
}

// Empty text selects levels 1 to count. On failure why holds the message, and first and last must
// not be used.
bool ParseLevels(const std::string& text, int count, int& first, int& last, std::string& why) {
    first = 1;
    last = count;
    if (text.empty()) return true;
    // A dummy percentage range completes the text into a band, so "3-7" is parsed as "3-7:0-100".
    // The parser's own message is discarded because it would describe a band the user never typed.
    BalanceTargets::Band band;
    std::string ignored;
    // The same level range as a band's, "A-B" or "A".
    if (!BalanceTargets::ParseBand(text + ":0-100", band, ignored)) {
        why = "--levels: expected A-B or A, got \"" + text + "\"";
        return false;
    }
    first = band.firstLevel;
    last = band.lastLevel;
    // ParseBand is not given the size of the table, so the upper end is checked here.
    if (last > count) {
        why = "--levels " + text + ": the level table has " + std::to_string(count) + " levels";
        return false;
    }
    return true;
}

// Redraws a single line on a terminal through the carriage return, and otherwise prints separate
// lines.
class ProgressBar {
public:
    ProgressBar(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}
    void Show(int done, int total, double seconds) {
        // A total of 0 counts as complete, which also avoids dividing by zero.
        const int percent = total > 0 ? done * 100 / total : 100;
        if (terminal_) {
            // The bar has 40 cells: 15 of 60 runs fill 10 and leave 30 dots.
            const int filled = total > 0 ? done * 40 / total : 40;
            err_ << "\r[" << std::string(static_cast<size_t>(filled), '#')
                 << std::string(static_cast<size_t>(40 - filled), '.') << "] " << done << "/" << total
                 << " runs, " << static_cast<int>(seconds) << " s" << std::flush;
            if (done == total) err_ << "\n";
        } else if (percent / 10 > shownTenths_) {
            // Not a terminal: a line every tenth, so that a log shows the way.
            shownTenths_ = percent / 10;
            err_ << "balance: " << done << "/" << total << " runs, " << static_cast<int>(seconds) << " s\n"
                 << std::flush;
        }
    }

private:
    std::ostream& err_;
    bool terminal_;
    int shownTenths_ = 0;
};

}  // namespace

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> bots = SplitBots(options.bots);
    if (bots.empty()) {
        err << "balance: --bot names no bot\n";
        return 1;
    }
    // Parsing serves only to reject unknown names here; the plan carries the names, not the kinds.
    for (const std::string& bot : bots) {
        BotPlayer::Kind kind;
        if (!BotPlayer::ParseKind(bot, kind)) {
            err << "balance: unknown bot \"" << bot << "\" (known: " << BotPlayer::KindNames() << ")\n";
            return 1;
        }
    }
    if (options.runs < 1) {
        err << "balance: --runs must be at least 1\n";
        return 1;
    }
    // The data is loaded here to report its errors early and to count the levels. It is released
    // before the runs start, and the runner receives the folder's path instead.
    DataLoader::Result loaded = DataLoader::Load(options.dataDir);
    if (!loaded.data) {
        for (const std::string& e : loaded.errors)
            err << e << "\n";
        return 1;
    }
    // Levels are numbered from 1, so entry 0 of the table is not counted: 31 entries mean levels 1
    // to 30.
    const int levelCount = static_cast<int>(loaded.data->levelData.levels.size()) - 1;
    loaded.data.reset();

    BalanceRunner::Plan plan;
    plan.dataDir = options.dataDir;
    plan.bots = bots;
    plan.runs = options.runs;
    plan.seed = options.seed;
    // hardware_concurrency may return 0 when the number is unknown, so at least one thread is
    // used.
    plan.jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string why;
    if (!ParseLevels(options.levels, levelCount, plan.firstLevel, plan.lastLevel, why)) {
        err << "balance: " << why << "\n";
        return 1;
    }

    BalanceTargets targets;
    const std::string targetsPath =
        options.targets.empty() ? (std::filesystem::path(options.dataDir) / BalanceTargets::kFile).string()
                                : options.targets;
    // A targets path given by the user goes to Load without the existence test, while the default
    // file may be absent, leaving the targets empty.
    if (!options.targets.empty() || std::filesystem::exists(targetsPath)) {
        std::vector<std::string> errors;
        if (!BalanceTargets::Load(targetsPath, targets, errors)) {
            for (const std::string& e : errors)
                err << e << "\n";
            return 1;
        }
    }
    for (const std::string& text : options.bands) {
        BalanceTargets::Band band;
        if (!BalanceTargets::ParseBand(text, band, why)) {
            err << "balance: --band: " << why << "\n";
            return 1;
        }
        targets.AddCommandLineBand(band);
    }

    // The steady clock keeps the elapsed time right even if the system time is changed during the
    // runs.
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    ProgressBar bar(err, options.progress);
    std::vector<std::string> errors;
    BalanceReport::Input report;
    report.runs = BalanceRunner::Run(
        plan, [&](int done, int total) { bar.Show(done, total, elapsed()); }, errors);
    report.wallSeconds = elapsed();
    // One error is enough to end without a report, so that no statistics come from an incomplete
    // set of runs.
    if (!errors.empty()) {
        for (const std::string& e : errors)
            err << e << (e.empty() || e.back() != '\n' ? "\n" : "");
        return 1;
    }
    // Two bots over levels 1 to 3 give six entries, grouped by bot in the order the user named
    // them.
    for (const std::string& bot : bots)
        for (int level = plan.firstLevel; level <= plan.lastLevel; ++level)
            report.levels.push_back(LevelStats::Of(report.runs, bot, level));
    // The report keeps a pointer to this local object, so it must not be used after this function
    // returns.
    report.targets = &targets;
    report.findings = targets.Check(report.levels);
    // Stalled runs are added as findings of their own, so a single one makes the exit status 2
    // even when the level meets its targets.
    for (const LevelStats& s : report.levels)
        if (s.stalled > 0)
            report.findings.push_back(s.bot + " level " + std::to_string(s.level) + ": " +
                                      std::to_string(s.stalled) + " of " + std::to_string(s.runs) +
                                      " runs stalled (neither won nor lost)");
    report.commandLine = options.commandLine;
    report.jobs = plan.jobs;
    if (options.dataGiven) report.replayPrefix += " --data " + options.dataDir;
    if (!BalanceReport::Write(report, options.out, why)) {
        err << "balance: " << why << "\n";
        return 1;
    }

    out << BalanceReport::Table(report);
    for (const std::string& f : report.findings)
        out << "outside the targets: " << f << "\n";
    out << report.runs.size() << " runs on " << plan.jobs << " threads in "
        << static_cast<int>(report.wallSeconds + 0.5)
        << " s; report: " << (std::filesystem::path(options.out) / "index.html").string() << "\n";
    return report.findings.empty() ? 0 : 2;
}

}  // namespace rg
