/*
 * Follows the win-rate targets from their text to the verdict: bands are parsed from the command
 * line or loaded from balance.json, looked up by bot and level, and compared with level results.
 * Both sources end up in one BalanceTargets, where a command-line band added after loading takes
 * precedence. Messages are compared as text, with file, line and field where a file is at fault,
 * so a change of wording there must be made here too. The last test reaches the same checks
 * through the validator.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/BalanceStats.h"
#include "app/BalanceTargets.h"
#include "app/Validator.h"
#include "support/DataFolderCopy.h"
#include "support/TempDir.h"

using namespace rg;
using rgtest::TempDir;

TEST(BalanceTargets, ReadsBandsFromTheCommandLine) {
    // Refused cases leave out the numbers, which are then 0 and not compared. A single percentage,
    // as in "3:80", sets both ends of the band. The last case has a letter O in place of a zero:
    // text that merely starts as a number must be refused, not read as 5.
    struct Case {
        const char* text;
        bool ok;
        int first, last;
        double min, max;
    } cases[] = {
        {"1:98-100", true, 1, 1, 98, 100},
        {"5-9:60-90", true, 5, 9, 60, 90},
        {"20:50.5-70", true, 20, 20, 50.5, 70},
        {"3:80", true, 3, 3, 80, 80},
        {"1-2", false},
        {":50-60", false},
        {"0:50-60", false},
        {"4-2:50-60", false},
        {"1:70-50", false},
        {"1:50-120", false},
        {"a:50-60", false},
        {"1:5O-60", false},
    };
    for (const Case& c : cases) {
        BalanceTargets::Band band;
        std::string why;
        EXPECT_EQ(BalanceTargets::ParseBand(c.text, band, why), c.ok) << c.text;
        // A reason is given exactly when the text is refused.
        EXPECT_EQ(why.empty(), c.ok) << c.text << ": " << why;
        if (!c.ok) continue;
        EXPECT_EQ(band.firstLevel, c.first) << c.text;
        EXPECT_EQ(band.lastLevel, c.last) << c.text;
        EXPECT_DOUBLE_EQ(band.minWinPercent, c.min) << c.text;
        EXPECT_DOUBLE_EQ(band.maxWinPercent, c.max) << c.text;
    }
}

TEST(BalanceTargets, TheCommandLineTakesThePlaceOfTheFileForItsLevels) {
    TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Load opens it.
    std::ofstream(dir.File("balance.json")) << R"({
  "maxRiseToNextLevel": 12,
  "bots": {
    "careful": [{"levels": [1, 20], "winPercent": [50, 100]}, {"levels": [1, 1], "winPercent": [98, 100]}],
    "sloppy": [{"levels": [1, 1], "winPercent": [90, 100]}]
  }
})";
    BalanceTargets t;
    std::vector<std::string> errors;
    ASSERT_TRUE(BalanceTargets::Load(dir.File("balance.json"), t, errors)) << errors.at(0);
    EXPECT_DOUBLE_EQ(t.maxRiseToNextLevel, 12);
    // The last band that covers a level is its band.
    EXPECT_DOUBLE_EQ(t.BandFor("careful", 1)->minWinPercent, 98);
    EXPECT_DOUBLE_EQ(t.BandFor("careful", 2)->minWinPercent, 50);
    // No band is reported as a null pointer, which a caller must test for: careful's bands end at
    // level 20, sloppy has one for level 1 alone, and nearest has none.
    EXPECT_EQ(t.BandFor("careful", 21), nullptr);
    EXPECT_EQ(t.BandFor("sloppy", 2), nullptr);
    EXPECT_EQ(t.BandFor("nearest", 1), nullptr);
    BalanceTargets::Band band;
    std::string why;
    ASSERT_TRUE(BalanceTargets::ParseBand("2-3:10-20", band, why));
    t.AddCommandLineBand(band);
    // The added band names no bot, so it gives sloppy a target for level 2 and replaces careful's
    // for level 3. Level 1 lies outside 2-3 and keeps the minimum of 98 from the file.
    EXPECT_DOUBLE_EQ(t.BandFor("sloppy", 2)->minWinPercent, 10);
    EXPECT_DOUBLE_EQ(t.BandFor("careful", 3)->maxWinPercent, 20);
    EXPECT_DOUBLE_EQ(t.BandFor("careful", 1)->minWinPercent, 98);
}

TEST(BalanceTargets, ABadFileIsRefusedWithFileLineAndField) {
    // The line breaks inside the raw strings are part of each case, since they decide the line
    // number expected. Joining the lines of a text would turn its ":2:" or ":3:" into ":1:".
    struct Case {
        const char* name;
        const char* text;
        const char* message;  // the one expected, after the file's path
    } cases[] = {
        {"unknown bot", R"({"maxRiseToNextLevel": 15,
"bots": {"carefull": []}})",
         ":2: bots.carefull: no bot of that name (known: nearest, still, leaver, careful, sloppy)"},
        {"band without two levels", R"({"maxRiseToNextLevel": 15, "bots": {"careful": [
  {"levels": [3], "winPercent": [50, 60]}]}})",
         ":2: bots.careful[0].levels: expected two level numbers [first, last]"},
        {"percent above 100", R"({"maxRiseToNextLevel": 15, "bots": {"careful": [
  {"levels": [1, 2],
   "winPercent": [50, 160]}]}})",
         ":3: bots.careful[0].winPercent"},
        {"minimum above maximum", R"({"maxRiseToNextLevel": 15, "bots": {"careful": [
  {"levels": [1, 2], "winPercent": [70, 60]}]}})",
         ":2: bots.careful[0].winPercent: the minimum is above the maximum"},
        {"levels backwards", R"({"maxRiseToNextLevel": 15, "bots": {"careful": [
  {"levels": [4, 2], "winPercent": [50, 60]}]}})",
         ":2: bots.careful[0].levels: the first level comes after the last"},
        {"misspelt key", R"({"maxRiseToNextLevel": 15, "bots": {"careful": [
  {"levels": [1, 2], "winPercent": [50, 60], "winPercnt": 3}]}})",
         ":2: bots.careful[0].winPercnt"},
        {"no rise limit", R"({"bots": {}})", ":1: maxRiseToNextLevel"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::ofstream(dir.File("balance.json")) << c.text;
        BalanceTargets t;
        std::vector<std::string> errors;
        EXPECT_FALSE(BalanceTargets::Load(dir.File("balance.json"), t, errors)) << c.name;
        // One mistake must give one message, with no further errors following from it.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        // rfind with position 0 tests for a prefix, so a message may go on after the expected
        // part.
        EXPECT_EQ(errors[0].rfind(dir.File("balance.json") + c.message, 0), 0u)
            << c.name << ": " << errors[0];
    }
}

TEST(BalanceTargets, ChecksEachLevelsBandAndTheRiseFromTheLevelBefore) {
    BalanceTargets t;
    t.maxRiseToNextLevel = 15;
    // Each band is first level, last level, lowest and highest percentage. sloppy gets none, so it
    // is held to the rise limit alone.
    t.SetBands("careful", {{1, 1, 98, 100}, {2, 5, 60, 95}});
    auto level = [](const char* bot, int n, double win) {
        LevelStats s;
        s.bot = bot;
        s.level = n;
        s.runs = 200;
        s.winPercent = win;
        return s;
    };
    // These results sit on the limit: 75 to 90 and 10 to 25 are rises of exactly 15, which is
    // still allowed. The falls from 99 to 90 and on to 75 are not limited.
    EXPECT_TRUE(t.Check({level("careful", 1, 99), level("careful", 2, 90), level("careful", 3, 75),
                         level("careful", 4, 90), level("sloppy", 1, 10), level("sloppy", 2, 25)})
                    .empty());
    // Level 3 at 61 % is just inside its band and draws no message. Level 4 at 77 % is inside the
    // same band but 16 points above level 3, so it is reported for the rise.
    const std::vector<std::string> found =
        t.Check({level("careful", 1, 97.5), level("careful", 2, 96), level("careful", 3, 61),
                 level("careful", 4, 77), level("sloppy", 1, 10), level("sloppy", 2, 30)});
    EXPECT_EQ(found, (std::vector<std::string>{
                         "careful level 1: won 97.5 % of 200 runs, outside its band 98-100 %",
                         "careful level 2: won 96.0 % of 200 runs, outside its band 60-95 %",
                         "careful level 4: won 77.0 %, 16.0 points more than level 3 (61.0 %); at most 15",
                         "sloppy level 2: won 30.0 %, 20.0 points more than level 1 (10.0 %); at most 15",
                     }));
}

// The validator checks the targets with the rest of the data folder.
TEST(BalanceTargets, TheValidatorChecksTheTargetsFile) {
    rgtest::DataFolderCopy copy("balance_validate");
    // The copy must pass unchanged first, or the single error expected below could not be put down
    // to the edit.
    EXPECT_TRUE(Validator::Check(copy.dir()).empty());
    // The line returned by Replace goes into the expected message, so the entry may move within
    // balance.json. Its text must stay exactly as quoted here, though, or there is nothing to
    // replace.
    const int line =
        copy.Replace("balance.json", "\"maxRiseToNextLevel\": 15", "\"maxRiseToNextLevel\": -15");
    ASSERT_GT(line, 0);
    const std::vector<std::string> errors = Validator::Check(copy.dir());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0].rfind(copy.Path("balance.json") + ":" + std::to_string(line) + ": maxRiseToNextLevel", 0),
        0u)
        << errors[0];
}
