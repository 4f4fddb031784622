/*
 * Runs the balance command inside the test process on a small data folder and checks its status,
 * its messages and the reports it writes. ThreeLevels prepares the folder, Run keeps the command's
 * two output streams in printed and errors, and Read with ParseCsv turns a report back into rows
 * keyed by column name. The statuses expected are 0 when the targets are met, 2 when a level
 * misses them and 1 when options or targets are refused. Runs of one ThreeLevels share an output
 * folder, so a report must be read before the next Run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/BalanceCommand.h"
#include "app/BalanceRunner.h"
#include "platform/log/Log.h"
#include "support/DataFolderCopy.h"
#include "support/TempDir.h"

using namespace rg;

namespace {

// The shipped data with three short levels: two walkers; walkers no train outlasts, in two turns so that
// the revival's blast does not end them; two walkers again.
// No target bands; a level may be at most 15 points easier than the one before.
struct ThreeLevels {
    rgtest::DataFolderCopy copy{"balance"};
    rgtest::TempDir out;
    ThreeLevels() {
        Log::SetConsole(false);
        // Three heading lines come first, and each row has 14 cells, so the empty commas must
        // stay. The row that starts with three empty cells carries on level 2 with its second
        // turn. Levels 1 and 3 differ in name alone, so the jump in win rate from 2 to 3 comes
        // from level 2 being so hard.
        copy.Write("LD.csv",
                   "header\nheader\nA,B,C,D,E,F,G,H,I,J,K,L,M,N\n"
                   "L1,CP1,W1,T1,,,,1,2,1,1,,,12\n"
                   "L2,CP1,W1,T1,,,,1,6,40,80,,,12\n"
                   ",,,T2,,,,1,6,40,80,,,\n"
                   "L3,CP1,W1,T1,,,,1,2,1,1,,,12\n");
        copy.Write("balance.json", R"({"maxRiseToNextLevel": 15, "bots": {}})");
    }
    int Run(const std::string& levels, int runs, std::vector<std::string> bands = {}) {
        BalanceOptions o;
        o.dataDir = copy.dir();
        o.levels = levels;
        o.runs = runs;
        o.bots = "careful";
        o.out = out.path().string();
        // More than one job, so that the runs later compared with a lone replay were played beside
        // others.
        o.jobs = 3;
        o.bands = std::move(bands);
        o.commandLine = "railguard balance --levels " + levels;
        std::ostringstream o1, o2;
        const int status = RunBalance(o, o1, o2);
        printed = o1.str();
        errors = o2.str();
        return status;
    }
    // A report that cannot be opened reads as an empty string, which ParseCsv turns into no rows,
    // so the size checks in the test catch it.
    std::string Read(const char* file) const {
        std::ifstream in(out.File(file));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string printed, errors;
};

// A CSV without quoted fields as rows of named fields.
std::vector<std::map<std::string, std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream l(line);
        for (std::string f; std::getline(l, f, ',');)
            fields.push_back(f);
        // getline yields no field after a closing comma: "2,won," gives just "2" and "won". The
        // empty third field is added here so that the row keeps its full width.
        if (!line.empty() && line.back() == ',') fields.push_back("");
        rows.push_back(fields);
    }
    std::vector<std::map<std::string, std::string>> out;
    for (size_t r = 1; r < rows.size(); ++r) {
        std::map<std::string, std::string> row;
        // Cells are matched to the heading by position. A short row lacks its last columns in the
        // map, and cells beyond the heading are dropped.
        for (size_t i = 0; i < rows[0].size() && i < rows[r].size(); ++i)
            row[rows[0][i]] = rows[r][i];
        out.push_back(row);
    }
    return out;
}

// A missing column and an empty cell both count as 0, so they add nothing to a sum. Text that does
// not begin with a number makes std::stod throw.
double Number(const std::map<std::string, std::string>& row, const std::string& key) {
    auto it = row.find(key);
    return it == row.end() || it->second.empty() ? 0 : std::stod(it->second);
}

}  // namespace

// Each level's line of levels.csv is what its runs in runs.csv add up to, and every run, played on a
// thread beside others, is the run its replay command plays alone.
TEST(BalanceCommand, TheLevelsNumbersAreTheirRunsAddedUp) {
    ThreeLevels game;
    ASSERT_EQ(game.Run("1-2", 3), 0) << game.printed << game.errors;
    const auto levels = ParseCsv(game.Read("levels.csv"));
    const auto runs = ParseCsv(game.Read("runs.csv"));
    ASSERT_EQ(levels.size(), 2u);
    // Two levels with three runs each, played by one bot.
    ASSERT_EQ(runs.size(), 6u);
    std::vector<std::string> damageColumns;
    // The damage sources are taken from the column names, so the test need not know them. rfind
    // with position 0 matches at the start of the key alone, and substr(7) cuts off the seven
    // characters of "damage_".
    for (const auto& [key, value] : runs[0])
        if (key.rfind("damage_", 0) == 0) damageColumns.push_back(key.substr(7));
    ASSERT_FALSE(damageColumns.empty()) << "the walkers hurt the train";

    for (const auto& level : levels) {
        int n = 0, won = 0;
        double seconds = 0;
        std::map<std::string, double> damage;
        for (const auto& run : runs) {
            if (run.at("level") != level.at("level")) continue;
            ++n;
            won += run.at("result") == "won";
            seconds += Number(run, "seconds");
            for (const std::string& source : damageColumns)
                damage[source] += Number(run, "damage_" + source);
        }
        SCOPED_TRACE("level " + level.at("level"));
        EXPECT_EQ(n, 3);
        EXPECT_EQ(Number(level, "runs"), n);
        EXPECT_EQ(Number(level, "won"), won);
        EXPECT_NEAR(Number(level, "win_percent"), 100.0 * won / n, 0.01);
        EXPECT_NEAR(Number(level, "seconds_mean"), seconds / n, 0.01);
        for (const std::string& source : damageColumns)
            EXPECT_NEAR(Number(level, "damage_mean_" + source), damage[source] / n, 0.01) << source;
    }
    EXPECT_EQ(Number(levels[0], "win_percent"), 100) << "two walkers";
    EXPECT_EQ(Number(levels[1], "win_percent"), 0) << "walkers no train outlasts";

    // Two rows are enough to compare a threaded run with one played alone from the same level and
    // seed. The seed goes through stoull and not Number, because a double holds whole numbers
    // exactly only up to 2^53 and a changed seed would start a different run.
    for (const auto& run : {runs.front(), runs.back()}) {
        BalanceRun alone;
        std::string error;
        ASSERT_TRUE(BalanceRunner::PlayOne(game.copy.dir(), "careful", static_cast<int>(Number(run, "level")),
                                           std::stoull(run.at("seed")), alone, error))
            << error;
        EXPECT_EQ(Simulator::OutcomeName(alone.result.outcome), run.at("result"));
        EXPECT_NEAR(alone.result.seconds, Number(run, "seconds"), 0.01);
        EXPECT_NE(run.at("replay").find("railguard sim --start " + run.at("level") + " --seed " +
                                        run.at("seed") + " --bot careful"),
                  std::string::npos);
    }
    // Level 2 is lost in all its runs and still counts as within its targets: it has no band, and
    // the limit applies to a rise in win rate, not to the fall from 100 to 0.
    const std::string page = game.Read("index.html");
    EXPECT_NE(page.find("Every level is within its targets"), std::string::npos);
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("id=\"level-2\""), std::string::npos);
}

// A win rate outside the band asked for, or one far above the level before's, fails the command.
TEST(BalanceCommand, ALevelOutsideItsTargetsMakesItFail) {
    ThreeLevels game;
    // Two findings are expected. Level 2 wins 0 % against a band of 50-100, and level 3, which has
    // no band, rises by 100 points where 15 are allowed.
    EXPECT_EQ(game.Run("2-3", 2, {"2:50-100"}), 2) << game.printed << game.errors;
    EXPECT_NE(game.printed.find("outside the targets: careful level 2: won 0.0 % of 2 runs, outside its band "
                                "50-100 %"),
              std::string::npos)
        << game.printed;
    EXPECT_NE(game.printed.find("outside the targets: careful level 3: won 100.0 %, 100.0 points more than "
                                "level 2 (0.0 %); at most 15"),
              std::string::npos)
        << game.printed;
    EXPECT_NE(game.Read("index.html").find("2 outside the targets"), std::string::npos);

    // With level 3 played alone there is no level before it to compare with, so its band is all
    // that counts, and 100 % lies within 90-100.
    EXPECT_EQ(game.Run("3", 1, {"3:90-100"}), 0) << game.printed << game.errors;
}

TEST(BalanceCommand, WrongOptionsAndTargetsAreRefusedBeforeAnyRun) {
    ThreeLevels game;
    struct Case {
        const char* name;
        std::function<void(BalanceOptions&)> change;
        const char* message;
    } cases[] = {
        {"unknown bot", [](BalanceOptions& o) { o.bots = "careful,clumsy"; },
         "balance: unknown bot \"clumsy\" (known: nearest, still, leaver, careful, sloppy)"},
        {"levels past the table", [](BalanceOptions& o) { o.levels = "2-5"; },
         "balance: --levels 2-5: the level table has 3 levels"},
        {"levels not a range", [](BalanceOptions& o) { o.levels = "two"; },
         "balance: --levels: expected A-B or A, got \"two\""},
        {"bad band", [](BalanceOptions& o) { o.bands = {"1-60"}; },
         "balance: --band: expected LEVELS:MIN-MAX"},
        {"bad targets", [&](BalanceOptions&) { game.copy.Write("balance.json", "{\"bots\": {}}"); },
         "balance.json:1: maxRiseToNextLevel"},
    };
    // Each case spoils one thing in otherwise good options. The last one rewrites the shared
    // balance.json and nothing restores it, so a case added after it would meet the bad targets
    // too.
    for (const Case& c : cases) {
        BalanceOptions o;
        o.dataDir = game.copy.dir();
        o.runs = 1;
        o.bots = "careful";
        o.out = game.out.File("refused");
        c.change(o);
        std::ostringstream out, err;
        EXPECT_EQ(RunBalance(o, out, err), 1) << c.name;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
        // The folder is no more than a name until a report is written, so its absence shows that
        // the refusal came first.
        EXPECT_FALSE(std::filesystem::exists(o.out)) << c.name << ": no report";
    }
}
