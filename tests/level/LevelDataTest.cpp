/*
 * Feeds small CSV texts to LevelData and checks the tree of levels, checkpoints, waves, turns and
 * enemy entries it builds, or the exact complaints it makes. Helpers assemble rows field by field,
 * and Import runs them through a fresh table and returns the outcome with its error report. A row
 * opens records through its first four fields and adds its enemy entry to the turn opened last, so
 * row order decides where an entry lands. Records are read back by asking the table for their
 * children. A refused import must leave the table as it was.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "level/LevelData.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

using namespace rg;

namespace {

const std::string kHeader = "h1\nh2\nh3\n";

// A data line: fields 0-3 open things, 4-6 the boss, 7-10 the enemy, 13 the travel time.
std::string Line(std::string a, std::string b, std::string c, std::string d, std::string boss,
                 std::string enemy, std::string duration = "") {
    std::string line = a + "," + b + "," + c + "," + d + "," + boss + "," + enemy;
    // Without a travel time the row ends at field 10 and has 11 fields. The three commas pass over
    // the empty fields 11 and 12, so the time lands in field 13 and the row has 14.
    if (!duration.empty()) line += ",,," + duration;
    return line + "\n";
}

struct Imported {
    bool ok;
    LevelData data;
    std::string report;
};

// The rules limit which enemy kinds and boss templates exist: under the default, enemy kind 3 and
// boss 2 pass, while kind 7 and boss 9 are refused.
Imported Import(const std::string& text, LevelTableRules rules = {3, 4}) {
    Imported r{false, {}, {}};
    DataErrors errors("LD.csv");
    r.ok = r.data.ImportCsv(text, "LD", rules, errors);
    // Taken after success too, so that a test expecting success can print it when the import
    // fails.
    r.report = errors.Report();
    return r;
}

}  // namespace

TEST(LevelCsv, ReadsTheTreeLineByLine) {
    std::string csv =
        kHeader + Line("L1", "CP1", "W1", "T1", ",,", "1,2,1,1", "60") +  // a checkpoint line has 14 fields
        Line("", "", "", "", ",,", "2,1,1.5,2") +                         // same turn, second entry
        Line("", "", "", "T2", "2,1.25,3", "3,4,1,1") +                   // a boss turn
        Line("", "", "W2", "T1", ",x,y", "1,1,1,1") +                     // empty boss field: 5 and 6 unread
        ",,,\n"                                                           // 4 fields: skipped
        "\n" +
        Line("L2", "CP1", "W1", "T1", ",,", "1,1,1,1", "45");
    Imported r = Import(csv);
    ASSERT_TRUE(r.ok) << r.report;
    const LevelData& d = r.data;
    // Two levels give a size of 3, because index 0 holds an empty placeholder. Level n can
    // therefore be found at index n.
    ASSERT_EQ(d.levels.size(), 3u);
    EXPECT_TRUE(d.checkpointStations(d.levels[0]).empty());
    ASSERT_EQ(d.levels[1].checkpointStations.size(), 1u);
    const CheckpointStation& cp = d.checkpointStations(d.levels[1])[0];
    EXPECT_EQ(cp.moveToCheckpointDuration, 60);
    ASSERT_EQ(cp.waves.size(), 2u);
    const auto waves = d.waves(cp);
    ASSERT_EQ(waves[0].turns.size(), 2u);
    const Turn& t1 = d.turns(waves[0])[0];
    ASSERT_EQ(t1.enemies.size(), 2u);
    EXPECT_EQ(d.enemies(t1)[1].index, 2);
    EXPECT_FLOAT_EQ(d.enemies(t1)[1].damageRate, 1.5f);
    EXPECT_FLOAT_EQ(d.enemies(t1)[1].hpRate, 2.f);
    EXPECT_FALSE(t1.HasBoss());
    const Turn& t2 = d.turns(waves[0])[1];
    EXPECT_TRUE(t2.HasBoss());
    EXPECT_EQ(t2.boss.index, 2);
    EXPECT_EQ(t2.boss.count, 1);
    EXPECT_FLOAT_EQ(t2.boss.damageRate, 1.25f);
    // A wave has a boss as soon as one of its turns does: here the second turn brings it, though
    // the first has none.
    EXPECT_TRUE(d.HasBoss(waves[0]));
    // Had fields 5 and 6 been parsed despite the empty boss index, the x and y in them would have
    // failed the import.
    EXPECT_FALSE(d.turns(waves[1])[0].HasBoss());
    EXPECT_EQ(d.checkpointStations(d.levels[2])[0].moveToCheckpointDuration, 45);
    // The entries keep the lines they came from, across the skipped ones.
    EXPECT_EQ(d.csvLine(d.enemies(t1)[1]), 5);
    EXPECT_EQ(d.csvLine(d.enemies(d.turns(d.waves(d.checkpointStations(d.levels[2])[0])[0])[0])[0]), 10);
    EXPECT_EQ(d.csvLine(t2.boss), 0) << "a boss is no entry of the table";
}

// A table handed on by copy or move reads the same records, lines and names once the table it came from is
// gone.
TEST(LevelCsv, ACopiedOrMovedTableReadsTheSameRecords) {
    // On the heap so that reset() can destroy the table before the reads below. A copy that still
    // pointed into the source's storage would then be caught, most surely under a memory checker.
    auto source = std::make_unique<LevelData>();
    DataErrors errors("LD.csv");
    ASSERT_TRUE(source->ImportCsv(kHeader + Line("L1", "CP1", "W1", "T1", ",,", "1,1,1,1", "30") + "\n" +
                                      Line("", "", "", "", ",,", "2,5,1.5,1"),
                                  "LD", {3, 1}, errors))
        << errors.Report();
    // Names are made before the table is handed on, so they have to travel with it. The copy is
    // taken before the move, while the source is still full.
    source->UpdateName();
    LevelData copy = *source;
    LevelData moved = std::move(*source);
    source.reset();
    for (const LevelData* d : {&copy, &moved}) {
        const Turn& turn = d->turns(d->waves(d->checkpointStations(d->levels[1])[0])[0])[0];
        ASSERT_EQ(turn.enemies.size(), 2u);
        const Enemy& second = d->enemies(turn)[1];
        EXPECT_EQ(second.count, 5);
        EXPECT_EQ(d->csvLine(second), 6);
        EXPECT_EQ(d->name(second), "Enemy 2");
        EXPECT_EQ(d->name(turn), "Turn 1");
    }
}

TEST(LevelCsv, CursorsAreIndependent) {
    // A wave opened without a turn sends its enemy line to the last turn of the previous wave.
    std::string csv = kHeader + Line("L1", "CP1", "W1", "T1", ",,", "1,1,1,1", "30") +
                      Line("", "", "W2", "", ",,", "2,1,1,1") + Line("", "", "", "T1", ",,", "3,1,1,1");
    LevelTableRules rules{3, 1};
    DataErrors errors("LD.csv");
    LevelData data;
    ASSERT_TRUE(data.ImportCsv(csv, "LD", rules, errors)) << errors.Report();
    const auto waves = data.waves(data.checkpointStations(data.levels[1])[0]);
    ASSERT_EQ(waves.size(), 2u);
    const Turn& first = data.turns(waves[0])[0];
    ASSERT_EQ(first.enemies.size(), 2u);
    EXPECT_EQ(data.enemies(first)[1].index, 2);
    EXPECT_EQ(data.enemies(data.turns(waves[1])[0])[0].index, 3);
}

// The enemy lines keep going to the first turn while records above it open again and again, so that their
// lists grow and move many times over. Such a table is refused (the records opened are empty), but only
// after every entry was read into the turn and checked there: each bad entry is named on its own line.
TEST(LevelCsv, TheTurnCursorSurvivesRecordsOpeningAboveIt) {
    struct Case {
        const char* opened;
        std::string line;  // opens a record above the turn, with an entry of an unknown kind
        const char* emptyRecord;
    };
    // Each row opens one kind of record and leaves the fields beneath it empty, so the turn cursor
    // stays on T1. The checkpoint row also carries a travel time, since a row that opens a
    // checkpoint must have one.
    const Case cases[] = {
        {"waves", Line("", "", "W", "", ",,", "9,1,1,1"), "the wave has no turn"},
        {"checkpoints", Line("", "CP", "", "", ",,", "9,1,1,1", "30"), "the checkpoint has no wave"},
        {"levels", Line("L", "", "", "", ",,", "9,1,1,1"), "field 1 (checkpoint)"},
    };
    // Enough openings to make a growing list reallocate several times. A turn cursor kept as a raw
    // pointer or reference would be left dangling by that.
    constexpr int kOpened = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        std::string csv = kHeader + Line("L1", "CP1", "W1", "T1", ",,", "3,1,1,1", "30");
        for (int n = 0; n < kOpened; ++n)
            csv += c.line;
        Imported r = Import(csv);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.report.find(c.emptyRecord), std::string::npos) << r.report;
        for (int line = 5; line < 5 + kOpened; ++line)
            EXPECT_NE(r.report.find("LD.csv:" + std::to_string(line) + ": field 7 (enemy index)"),
                      std::string::npos)
                << "line " << line << "\n"
                << r.report;
    }
}

// The placeholder at index 0 does not count as a level to play.
TEST(LevelCsv, OnlyHeadersGivesThePlaceholderAndIsRefusedAsUnplayable) {
    Imported r = Import(kHeader);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.report.find("no playable level"), std::string::npos) << r.report;
}

TEST(LevelCsv, BadLinesAreRefusedNamingLineAndFieldAndKeepThePreviousTable) {
    struct Case {
        const char* name;
        std::string extraLine;
        std::string expected;
    } cases[] = {
        {"5 to 10 fields", ",,,,e,f\n",
         "LD.csv:5: field 7 (enemy index): expected an integer, the line has 6 fields"},
        {"a line of fewer fields than the columns that open records", ",,T2\n",
         "LD.csv:5: field 7 (enemy index): expected an integer, the line has 3 fields"},
        {"a checkpoint line cut short", "L2,CP1\n",
         "LD.csv:5: field 13 (moveToCheckpointDuration): expected an integer, the line has 2 fields"},
        {"checkpoint line with 11 fields", Line("L", "CP", "W", "T", ",,", "1,1,1,1") + "",
         "LD.csv:5: field 13 (moveToCheckpointDuration): expected an integer, the line has 11 fields"},
        {"not a number", Line("", "", "", "", ",,", "1,two,1,1"),
         "LD.csv:5: field 8 (enemy count): expected an integer, got \"two\""},
        {"comma-free bad float", Line("", "", "", "", ",,", "1,1,1;5,1"),
         "LD.csv:5: field 9 (enemy damageRate): expected a number, got \"1;5\""},
        {"unknown enemy kind", Line("", "", "", "", ",,", "7,1,1,1"),
         "LD.csv:5: field 7 (enemy index): enemy kind 7 does not exist"},
        {"unknown enemy kind below blank lines", "\n,,,\n" + Line("", "", "", "", ",,", "7,1,1,1"),
         "LD.csv:7: field 7 (enemy index): enemy kind 7 does not exist"},
        {"count below one", Line("", "", "", "", ",,", "1,0,1,1"),
         "LD.csv:5: field 8 (enemy count): the count must be at least 1"},
        {"unknown boss", Line("", "", "", "T9", "9,1,1", "1,1,1,1"),
         "LD.csv:5: field 4 (boss index): boss template 9 does not exist"},
        {"wave without turn (its entry joins the previous turn, but the wave stays empty)",
         Line("", "", "W9", "", ",,", "1,1,1,1"), "LD.csv:5: field 3 (turn): the wave has no turn"},
        {"level without checkpoint", Line("L2", "", "", "", ",,", "1,1,1,1"),
         "LD.csv:5: field 1 (checkpoint): level 2 has no checkpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One table object takes both imports: the good one fills it and the bad one has to leave
        // that content alone.
        LevelData data;
        DataErrors first("LD.csv");
        ASSERT_TRUE(data.ImportCsv(kHeader + Line("L1", "CP1", "W1", "T1", ",,", "1,1,1,1", "30"), "LD",
                                   {3, 4}, first));
        DataErrors errors("LD.csv");
        bool ok = data.ImportCsv(kHeader + Line("L1", "CP1", "W1", "T1", ",,", "1,1,1,1", "30") + c.extraLine,
                                 "LD", {3, 4}, errors);
        EXPECT_FALSE(ok);
        // Searched for rather than compared whole, because one bad row may raise further
        // complaints.
        EXPECT_NE(errors.Report().find(c.expected), std::string::npos) << errors.Report();
        ASSERT_EQ(data.levels.size(), 2u);  // the previous table is kept
        // Several of the extra rows open nothing and would have joined this turn, making two
        // entries.
        EXPECT_EQ(data.turns(data.waves(data.checkpointStations(data.levels[1])[0])[0])[0].enemies.size(),
                  1u);
    }
}

TEST(LevelCsv, DecimalPointWhateverTheLocaleAndWhitespaceAroundNumbers) {
    const char* saved = std::setlocale(LC_ALL, nullptr);
    // Copied at once, since a later setlocale call may overwrite the string that saved points to.
    std::string restore = saved ? saved : "C";
    // If the locale is not installed, the call changes nothing and the import is checked under the
    // current one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma-decimal locale where one is installed
    Imported r = Import(kHeader + Line("L1", "CP1", "W1", "T1", ",,", " 1 , 2 ,1.5, 0.75\r", " 30\r"));
    // Restored before the first ASSERT, which would leave the test early on failure and pass the
    // changed locale on to later tests.
    std::setlocale(LC_ALL, restore.c_str());
    ASSERT_TRUE(r.ok) << r.report;
    const LevelData& d = r.data;
    const Enemy& e = d.enemies(d.turns(d.waves(d.checkpointStations(d.levels[1])[0])[0])[0])[0];
    EXPECT_EQ(e.count, 2);
    EXPECT_FLOAT_EQ(e.damageRate, 1.5f);
    EXPECT_FLOAT_EQ(e.hpRate, 0.75f);
}

TEST(LevelCsv, ImportFromTheResourceLogsItsStepsAndNamesRecords) {
    World world;
    world.assets().AddTextResource("LD", kHeader + Line("L1", "CP1", "W1", "T1", ",,", "1,1,1,1", "30"));
    LogCapture log;
    LevelData data;
    ASSERT_TRUE(data.ImportLevelDataCsv({3, 1}));
    EXPECT_TRUE(log.Contains("Start import LDlength(5)"));
    EXPECT_TRUE(log.Contains("Row - 3"));
    EXPECT_TRUE(log.Contains("row3-30"));
    EXPECT_TRUE(log.Contains("=> Finish import "));
    const Turn& turn = data.turns(data.waves(data.checkpointStations(data.levels[1])[0])[0])[0];
    // Importing leaves records unnamed; names exist only after UpdateName, which counts children
    // from 1 within their parent.
    EXPECT_EQ(data.name(turn), "");
    data.UpdateName();
    EXPECT_EQ(data.name(data.levels[0]), "关卡 0");
    EXPECT_EQ(data.name(data.levels[1]), "关卡 1");
    EXPECT_EQ(data.name(data.checkpointStations(data.levels[1])[0]), "Checkpoint 1");
    EXPECT_EQ(data.name(turn), "Turn 1");
    EXPECT_EQ(data.name(data.enemies(turn)[0]), "Enemy 1");
    EXPECT_EQ(data.name(turn.boss), "");

    // The same resource name now yields a bad count. The import has to fail, log the reason and
    // keep the two levels read before.
    world.assets().AddTextResource("LD", kHeader + Line("L1", "CP1", "W1", "T1", ",,", "1,x,1,1", "30"));
    EXPECT_FALSE(data.ImportLevelDataCsv({3, 1}));
    EXPECT_TRUE(log.Contains("LD.csv:4: field 8 (enemy count): expected an integer, got \"x\""));
    EXPECT_EQ(data.levels.size(), 2u);
}

// However a number is written, the table reads the float nearest to it, as the general parser of the
// standard library does: the common plain forms take a shorter way and must land on the same value.
TEST(LevelCsv, EveryWayOfWritingANumberReadsTheNearestFloat) {
    // Short decimals stand beside forms likely to need the general parser: an exponent, a sign, a
    // leading blank, a missing digit on one side of the point, and up to 17 significant digits.
    const char* rates[] = {
        "1",    "1.5",   "01.50", "0.1", "0.3", "99.99999999999999", "1.0000000000000002", "7.7",
        "+2.5", " 3.25", "2.",    ".5",  "1e1", "12.3456789012345",  "0.0100000000000001"};
    const char* counts[] = {"7", "000000007", "+3", " 12 ", "1000"};
    std::string csv = kHeader + Line("L1", "CP1", "W1", "T1", ",,", "1,1,1,1", "30");
    // Each spelling goes into both rate columns, so the damage and health fields are both tested.
    for (const char* rate : rates)
        csv += Line("", "", "", "", ",,", std::string("1,1,") + rate + "," + rate);
    for (const char* count : counts)
        csv += Line("", "", "", "", ",,", std::string("1,") + count + ",1,1");
    Imported r = Import(csv);
    ASSERT_TRUE(r.ok) << r.report;
    const auto entries =
        r.data.enemies(r.data.turns(r.data.waves(r.data.checkpointStations(r.data.levels[1])[0])[0])[0]);
    // All rows join the one open turn in order: entry 0 is the opening row, 1 to 15 are the rates
    // and 16 to 20 the counts.
    ASSERT_EQ(entries.size(), 1 + std::size(rates) + std::size(counts));
    for (size_t i = 0; i < std::size(rates); ++i) {
        SCOPED_TRACE(rates[i]);
        // strtod obeys the current locale, so this needs the decimal point to be a dot. The
        // comparison below is exact, without the tolerance of EXPECT_FLOAT_EQ.
        const float nearest = static_cast<float>(std::strtod(rates[i], nullptr));
        EXPECT_EQ(entries[1 + i].damageRate, nearest);
        EXPECT_EQ(entries[1 + i].hpRate, nearest);
    }
    for (size_t i = 0; i < std::size(counts); ++i)
        EXPECT_EQ(entries[1 + std::size(rates) + i].count, std::atoi(counts[i])) << counts[i];
}

namespace {
// The shipped table's first line: the header has 14 fields.
const std::string kNamedHeader =
    "Level,Checkpoint,Wave,Turn,Boss index,Boss damage rate,Boss hp rate,Enemy index,Enemy count,"
    "Enemy damage rate,Enemy hp rate,Note,Note,Travel seconds\nh2\nh3\n";
// Unlike Line, it writes the travel column even when empty. With four fields in opens, three in
// boss and four in enemy, a row matches the 14 fields of kNamedHeader.
std::string Row(const std::string& opens, const std::string& boss, const std::string& enemy,
                const std::string& duration = "") {
    return opens + "," + boss + "," + enemy + ",,," + duration + "\n";
}
}  // namespace

// A rate that would make an enemy unkillable or harmless (0, -1, nan), or overflow its health (1e12),
// is named in every rate column, one line per bad value.
TEST(LevelCsv, EveryBadRateIsNamedOnItsOwnLine) {
    // Paired by position with the problems below. 1e400 is too large for a double and becomes
    // infinity, so its message is the one for inf.
    const char* values[] = {"0", "inf", "nan", "-1", "1e12", "0.0001", "1e400"};
    const char* problems[] = {
        "must be from 0.01 to 100, got 0",     "expected a finite number, got inf",
        "expected a finite number, got nan",   "must be from 0.01 to 100, got -1",
        "must be from 0.01 to 100, got 1e+12", "must be from 0.01 to 100, got 0.0001",
        "expected a finite number, got inf",
    };
    for (size_t v = 0; v < std::size(values); ++v) {
        SCOPED_TRACE(values[v]);
        const std::string x = values[v];
        std::string csv = kNamedHeader + Row("L1,CP1,W1,T1", "1," + x + "," + x, "1,2," + x + "," + x, "30") +
                          Row(",,,", ",,", "2,1,1," + x) + Row(",,,T2", ",,", "3,1," + x + ",1");
        Imported r = Import(csv);
        EXPECT_FALSE(r.ok);
        const std::string p = problems[v];
        const std::string expected =
            "LD.csv:4: field 5 (boss damageRate): " + p + "\n" + "LD.csv:4: field 6 (boss hpRate): " + p +
            "\n" + "LD.csv:4: field 9 (enemy damageRate): " + p + "\n" +
            "LD.csv:4: field 10 (enemy hpRate): " + p + "\n" + "LD.csv:5: field 10 (enemy hpRate): " + p +
            "\n" + "LD.csv:6: field 9 (enemy damageRate): " + p + "\n";
        // Compared whole, so the complaints must come in line and field order, with none for the
        // good values in between.
        EXPECT_EQ(r.report, expected);
    }
}

// Lines whose shape is wrong are refused with their line, before anything below them lands in the
// wrong level.
TEST(LevelCsv, ALineThatDoesNotMatchTheHeaderIsRefused) {
    // Expected is the entire report, not a part of it.
    struct Case {
        const char* name;
        std::string csv;
        std::string expected;
    } cases[] = {
        {"a row cut short: the old level 2 would play as level 1",
         kNamedHeader + "L1,CP1,W1,T1\n" + Row(",,,", ",,", "1,1,1,1") +
             Row("L2,CP1,W1,T1", ",,", "1,1,1,1", "30"),
         "LD.csv:4: the line has 4 fields, the header has 14\n"},
        {"a turn row without its notes and travel column",
         kNamedHeader + Row("L1,CP1,W1,T1", ",,", "1,1,1,1", "30") + ",,,T2,,,,1,1,1,1\n",
         "LD.csv:5: the line has 11 fields, the header has 14\n"},
        {"saved with ';' between fields",
         "Level;Checkpoint;Wave;Turn;Boss index;Boss damage rate;Boss hp rate;Enemy index;Enemy count;"
         "Enemy damage rate;Enemy hp rate;Note;Note;Travel seconds\nh2\nh3\nL1;CP1;W1;T1;;;;1;1;1,5;1;;;30\n",
         "LD.csv:1: the fields are separated by ';': save the table with ',' between fields and '.' as the "
         "decimal point\n"},
        {"';' rows under a ',' header", kNamedHeader + "L1;CP1;W1;T1;;;;1;1;1;1;;;30\n",
         "LD.csv:4: the fields are separated by ';': save the table with ',' between fields and '.' as the "
         "decimal point\n"},
        {"a decimal comma splits a rate in two", kNamedHeader + Row("L1,CP1,W1,T1", ",,", "1,1,1,5,1", "30"),
         "LD.csv:4: the line has 15 fields, the header has 14 (is a number written with a decimal comma? "
         "numbers take '.')\n"},
        {"counts past any playable turn",
         kNamedHeader + Row("L1,CP1,W1,T1", ",,", "1,1000,1,1", "30") + Row(",,,", ",,", "1,5000,1,1") +
             [] {
                 std::string rows;
                 for (int i = 0; i < 10; ++i)
                     rows += Row(",,,", ",,", "2,1000,1,1");
                 return rows;
             }(),
         "LD.csv:5: field 8 (enemy count): must be from 1 to 1000, got 5000\n"
         "LD.csv:4: field 8 (enemy count): the turn's counts add up to 16000; must be from 1 to 10000 "
         "enemies, "
         "got 16000\n"},
        {"a travel time that stalls the level",
         kNamedHeader + Row("L1,CP1,W1,T1", ",,", "1,1,1,1", "1000000"),
         "LD.csv:4: field 13 (moveToCheckpointDuration): must be from 1 to 3600 seconds, got 1000000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Imported r = Import(c.csv);
        EXPECT_FALSE(r.ok);
        // A refused row must not set off follow-on errors. In the first case the row that would
        // open the turn is rejected, yet the entry beneath it draws no complaint of its own.
        EXPECT_EQ(r.report, c.expected);
    }
    // Blank lines, and lines of nothing but separators, are still skipped.
    Imported blank =
        Import(kNamedHeader + "\n,,,,,,,,,,,,,\r\n" + Row("L1,CP1,W1,T1", ",,", "1,1,1,1", "30") + "\n");
    // Neither skipped line is held to the header's width: the first is empty, and the second has
    // 14 empty fields and ends in a carriage return.
    EXPECT_TRUE(blank.ok) << blank.report;
}
