/*
 * Exercises the command-line side of the program in process: the data validator, the size parser,
 * the sound recipe renderer and the level simulator. Most validator tests take a temporary copy of
 * the data folder, damage it and compare the exit code and the messages on the error stream. The
 * validator and the simulator write to streams handed to them, which lets the tests read their
 * reports from strings. The simulator tests use the shipped folder directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "app/FrontEndOptions.h"
#include "app/SimCommand.h"
#include "app/Validator.h"
#include "platform/assets/DataErrors.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/log/Log.h"

using namespace rg;
namespace fs = std::filesystem;

namespace {

// Tests that edit data do so in a DataCopy, which leaves this folder as it is.
const std::string kData = std::string(RG_SOURCE_DIR) + "/data";

// A copy of the shipped data folder with one file's text replaced.
class DataCopy {
public:
    // Must be constructed inside a running test: the folder takes its name from the current test,
    // and current_test_info() is null outside one.
    DataCopy() {
        dir_ = fs::temp_directory_path() /
               ("railguard-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short never reached the destructor and may have left this folder
        // behind. fs::copy without options refuses to overwrite a file, so the leftovers have to
        // go first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& e : fs::directory_iterator(kData))
            fs::copy(e.path(), dir_ / e.path().filename());
    }
    // Removing the folder at the end of the scope gives each round of a loop over cases a fresh
    // copy, so one case's damage does not reach the next.
    ~DataCopy() { fs::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }
    // Replaces the first occurrence of `from` in `file`.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir_ / file);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        size_t at = text.find(from);
        // A missing `from` fails the test and returns before the file is opened for writing, so
        // the file keeps its text. ASSERT leaves only this function; the calling test carries on.
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the new text is on disk
        // before a validator or LineOf reads it.
        std::ofstream(dir_ / file) << text;
    }
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }
    // Counts lines from 1, as the validator's messages do, and returns the first line that holds
    // `text`, or 0 when none does.
    int LineOf(const std::string& file, const std::string& text) {
        std::ifstream in(dir_ / file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (line.find(text) != std::string::npos) return n;
        return 0;
    }

private:
    fs::path dir_;
};

// The simulator's runs log a lot; the report is what these tests read.
struct QuietLog {
    // Tied to a scope so that the console comes back on every way out of a test. The destructor
    // switches it on whatever its state was before.
    QuietLog() { Log::SetConsole(false); }
    ~QuietLog() { Log::SetConsole(true); }
};

}  // namespace

TEST(Validate, TheShippedDataIsValid) {
    std::ostringstream out, err;
    EXPECT_EQ(Validator::Run(kData, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("all data files are valid"), std::string::npos);
    // The error stream must stay empty too: an exit code of 0 with a complaint printed beside it
    // would still fail here.
    EXPECT_EQ(err.str(), "");
}

// Each broken field is reported as file:line: field: what is wrong, naming the line it stands on.
TEST(Validate, ABadFieldIsNamedWithFileLineAndField) {
    struct Case {
        std::string file, from, to, marker, field, what;
    };
    // The indices count from 0 and follow the order of the shipped files, so an effect inserted
    // before effects[46] shifts that case. A misspelled key, "form" for "from", is reported on the
    // recipe that holds it. In the last case the fault is a link between two files, and it is
    // charged to sounds.json, where the link stands.
    const Case cases[] = {
        {"synth.json", "\"Tap\": {\"wave\": \"square\"", "\"Tap\": {\"wave\": \"organ\"", "\"Tap\"",
         "sounds.Tap.wave", "\"organ\" is not one of"},
        {"synth.json", "\"length\": 0.16, \"volume\": 0.2", "\"length\": 0.16, \"volume\": 3",
         "\"CollectCoin\"", "sounds.CollectCoin.notes[1].volume", "must be from 0 to 1"},
        {"synth.json", "\"Jump\": {\"wave\": \"square\", \"from\": 300",
         "\"Jump\": {\"wave\": \"square\", \"form\": 300", "\"Jump\"", "sounds.Jump", ""},
        {"sounds.json", "\"clip\": \"PopMini\"", "\"clip\": \"PopMiny\"", "\"clip\": \"PopMiny\"",
         "effects[46].clip", "no recipe in synth.json for the clip \"PopMiny\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        DataCopy data;
        data.Replace(c.file, c.from, c.to);
        // Looked up after the edit, because a marker may be the changed text itself, as "PopMiny"
        // is. The first match counts, so a marker must not occur on an earlier line.
        int line = data.LineOf(c.file, c.marker);
        ASSERT_GT(line, 0);
        std::ostringstream out, err;
        EXPECT_EQ(Validator::Run(data.dir(), out, err), 1);
        std::string expected = data.dir() + "/" + c.file + ":" + std::to_string(line) + ": " + c.field;
        EXPECT_NE(err.str().find(expected), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.what), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

// Each skeleton file adds to one library: a name that an earlier file gave is refused where it stands.
TEST(Validate, ASkeletonNameGivenByTwoFilesIsRefused) {
    DataCopy data;
    data.Replace("skeletons_enemies.json", "\"SpiderCreep1\": {", "\"Gate\": {");
    std::ostringstream out, err;
    EXPECT_EQ(Validator::Run(data.dir(), out, err), 1);
    EXPECT_NE(err.str().find(data.dir() + "/skeletons_enemies.json:1: skeletons.Gate: already defined"),
              std::string::npos)
        << err.str();
}

TEST(Validate, ALevelTableErrorComesFromTheGamesOwnLoader) {
    DataCopy data;
    std::ifstream in(data.dir() + "/LD.csv");
    std::string header;
    std::getline(in, header);
    in.close();
    // Appended as the last row. The x stands where the tables in this file have a whole number,
    // right after the three empty fields.
    std::ofstream(data.dir() + "/LD.csv", std::ios::app) << "L99,CP1,W1,T1,,,,x,2,1,1\n";
    std::ostringstream out, err;
    EXPECT_EQ(Validator::Run(data.dir(), out, err), 1);
    // The line number is left open because it depends on the length of the shipped table. The dot
    // does not match a line break, so only the first line of the report is compared.
    std::regex line(".*/LD\\.csv:[0-9]+: .*");
    std::string first = err.str().substr(0, err.str().find('\n'));
    EXPECT_TRUE(std::regex_match(first, line)) << err.str();
}

// A refused file is the only one named: the files that link to its names add nothing that would
// contradict it (a reward's "Cannon" is not unknown because guns.json could not be read).
TEST(Validate, ARefusedFileIsTheOnlyOneNamed) {
    struct Case {
        std::string file, from, to;
    };
    // Doubling the first brace breaks the syntax, while "Baret" leaves the JSON readable but gives
    // a gun a type that is refused. Either way the files that refer to the damaged one must stay
    // out of the report.
    const Case cases[] = {
        {"guns.json", "{", "{{"},
        {"guns.json", "\"type\": \"Barret\"", "\"type\": \"Baret\""},
        {"trains.json", "{", "{{"},
        {"bosses.json", "{", "{{"},
        {"synth.json", "{", "{{"},
        {"skeletons.json", "{", "{{"},
        {"skeletons_allies.json", "{", "{{"},
        {"skeletons_weapons.json", "{", "{{"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.to);
        DataCopy data;
        data.Replace(c.file, c.from, c.to);
        std::ostringstream out, err;
        EXPECT_EQ(Validator::Run(data.dir(), out, err), 1);
        std::istringstream lines(err.str());
        int named = 0;
        for (std::string line; std::getline(lines, line);) {
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            // Lines that do not begin with the folder's path are not counted.
            if (line.rfind(data.dir() + "/", 0) != 0) continue;
            ++named;
            EXPECT_EQ(line.rfind(data.dir() + "/" + c.file + ":", 0), 0u) << line;
        }
        EXPECT_EQ(named, 1) << err.str();
    }
}

TEST(Validate, AMissingFolderIsAnError) {
    std::ostringstream out, err;
    EXPECT_EQ(Validator::Run("/nonexistent/railguard-data", out, err), 1);
    EXPECT_NE(err.str().find("/nonexistent/railguard-data:1: : not a folder"), std::string::npos);
}

// A level table of the tests' own, so that the campaign's tuning leaves them alone.
const char* const kLevelTable =
    "header\nheader\nA,B,C,D,E,F,G,H,I,J,K,L,M,N\n"
    "L1,CP1,W1,T1,,,,1,3,1,1,,,45\n"
    ",,,T2,,,,1,3,1,1,,,\n"
    ",,,,,,,2,1,1,1,,,\n"
    ",,W2,T1,,,,1,4,1,1,,,\n"
    ",,,,,,,3,1,1,1,,,\n"
    ",,,T2,,,,2,2,1,1,,,\n";

// Numbers that would break play (no health, an endless delay, a count that hangs a frame, a size past
// the int range) are refused one line each, naming file, line and field, whatever catalogue holds them.
TEST(Validate, EveryNumberThatBreaksPlayIsNamedOnItsOwnLine) {
    struct Field {
        std::string file, from, to;  // `to` holds "V" where the bad value goes
        std::string field;           // as the message names it
        std::string bad;             // which of the values tried are bad here: 0 and -1 are sane for some
    };
    // Each list holds the values that must be refused. notZero leaves out 0, which is therefore
    // accepted, and notSigned leaves out -1 as well, for positions that may lie on either side of
    // the origin.
    const std::string all = "0 inf nan -1 1e12", notZero = "inf nan -1 1e12", notSigned = "inf nan 1e12";
    // Field numbers in LD.csv count from 0: in L1,CP1,W1,T1,,,,1,3,V,1 the V is field 9. Each
    // `from` is replaced at its first occurrence, so it has to be long enough to hit the entry
    // that `field` names.
    const Field fields[] = {
        {"LD.csv", "L1,CP1,W1,T1,,,,1,3,1,1,", "L1,CP1,W1,T1,,,,1,3,V,1,", "field 9 (enemy damageRate)", all},
        {"LD.csv", ",,,T2,,,,1,3,1,1,", ",,,T2,,,,1,3,1,V,", "field 10 (enemy hpRate)", all},
        {"LD.csv", ",,W2,T1,,,,1,4,1,1,", ",,W2,T1,,,,1,4,V,1,", "field 9 (enemy damageRate)", all},
        {"LD.csv", ",,,,,,,3,1,1,1,", ",,,,,,,3,1,1,V,", "field 10 (enemy hpRate)", all},
        {"guns.json", "\"price\": 0, \"damage\": 10,", "\"price\": 0, \"damage\": V,", "guns[1].damage", all},
        {"guns.json", "\"shootDuration\": 1.3,", "\"shootDuration\": V,", "guns[2].shootDuration", all},
        {"trains.json", "Runner\", \"hp\": 1000,", "Runner\", \"hp\": V,", "trains[1].hp", all},
        {"enemies.json", "\"BaseHp\": 40,", "\"BaseHp\": V,", "enemies.SpiderCreep1.BaseHp", all},
        {"enemies.json", "\"expSeedCount\": 3,", "\"expSeedCount\": V,", "enemies.SpiderCreep1.expSeedCount",
         notZero},
        {"scene.json", "\"delayEndWaveToCheckpoint\": 3", "\"delayEndWaveToCheckpoint\": V",
         "levelManager.delayEndWaveToCheckpoint", notZero},
        {"scene.json", "[10.5, -2.9]", "[10.5, V]", "spawner.points[0][1]", notSigned},
        {"abilities.json", "\"offsetPosition\": 0, \"speedSpin\": 3600, \"loopCount\": 3",
         "\"offsetPosition\": V, \"speedSpin\": 3600, \"loopCount\": 3", "reels[1].offsetPosition",
         notSigned},
        {"weapons.json", "\"armLength\": 1.2", "\"armLength\": V", "gun.armLength", all},
        {"screens.json", "\"iconScale\": 0.5", "\"iconScale\": V", "pause.iconScale", all},
        {"abilities.json", "\"speedSpin\": 3600, \"loopCount\": 3", "\"speedSpin\": V, \"loopCount\": 3",
         "reels[1].speedSpin", all},
        {"skeletons_enemies.json", "\"Idle\": {\"duration\": 1.0}", "\"Idle\": {\"duration\": V}",
         "SpiderCreep1.animations.Idle.duration", notZero},
    };
    // Each round puts one value into all 16 fields at once. 0 is bad in 11 of them, -1 in 14, and
    // inf, nan and 1e12 in all 16, so the report must have that many lines.
    for (const std::string value : {"0", "inf", "nan", "-1", "1e12"}) {
        SCOPED_TRACE(value);
        DataCopy data;
        data.Write("LD.csv", kLevelTable);
        std::vector<std::string> expected;
        for (const Field& f : fields) {
            std::string to = f.to;
            // The first capital V is the placeholder, so no other may come before it in `to`.
            to.replace(to.find('V'), 1, value);
            data.Replace(f.file, f.from, to);
            std::istringstream bad(f.bad);
            // A skeleton file is read by a strict parser: nan and inf stop it where they stand.
            const bool syntax = f.file.rfind("skeletons", 0) == 0 && (value == "nan" || value == "inf");
            // Splits the list at its spaces and compares whole words. The line number is looked up
            // right after the edit, because a later edit can change the same text, as the two on
            // reels[1] do. No edit adds or removes a line, so the number stays right.
            if (std::find(std::istream_iterator<std::string>(bad), {}, value) !=
                std::istream_iterator<std::string>())
                expected.push_back(
                    f.file + ":" + std::to_string(data.LineOf(f.file, to)) + ": " +
                    (syntax ? "syntax: expected a finite number, got " + value : f.field + ": "));
        }
        std::ostringstream out, err;
        EXPECT_EQ(Validator::Run(data.dir(), out, err), 1);
        std::vector<std::string> lines;
        std::istringstream report(err.str());
        // Keeps the lines that start with the folder's path and cuts that path off, so that they
        // begin with the file name as the expected ones do.
        for (std::string line; std::getline(report, line);)
            if (line.rfind(data.dir() + "/", 0) == 0) lines.push_back(line.substr(data.dir().size() + 1));
        // The total catches complaints nobody expected, and the loop below catches an expected one
        // that is absent or printed twice.
        EXPECT_EQ(lines.size(), expected.size()) << err.str();
        for (const std::string& e : expected)
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& l) { return l.rfind(e, 0) == 0; }),
                      1)
                << e << "\n"
                << err.str();
    }
}

// A rate inside its bound can still round an enemy's health to nothing: such an enemy could never be
// killed and its turn would never end.
TEST(Validate, AnEntryWhoseHealthRoundsToZeroIsRefused) {
    DataCopy data;
    data.Write("LD.csv", kLevelTable);
    data.Replace("LD.csv", "L1,CP1,W1,T1,,,,1,3,1,1,", "L1,CP1,W1,T1,,,,1,3,1,0.01,");
    std::ostringstream out, err;
    EXPECT_EQ(Validator::Run(data.dir(), out, err), 1);
    EXPECT_NE(
        err.str().find(data.dir() +
                       "/LD.csv:4: field 10 (enemy hpRate): SpiderCreep1 would start with no health (BaseHp "
                       "40 x 0.01 rounds to 0) and could never be killed"),
        std::string::npos)
        << err.str();
}

TEST(CommandLine, SizesAreTwoPositiveWholeNumbers) {
    struct Case {
        const char* text;
        bool ok;
        Vec2 size;
    };
    // The last case starts with a valid size, so the parser has to account for the whole text and
    // not stop after the second number.
    const Case cases[] = {{"1920x1080", true, {1920, 1080}},
                          {"800x600", true, {800, 600}},
                          {"1x1", true, {1, 1}},
                          {"1920", false, {}},
                          {"x1080", false, {}},
                          {"1920x", false, {}},
                          {"0x100", false, {}},
                          {"-5x100", false, {}},
                          {"19.5x10", false, {}},
                          {"1920x1080x3", false, {}}};
    for (const Case& c : cases) {
        Vec2 size;
        EXPECT_EQ(ParseSize(c.text, size), c.ok) << c.text;
        // What `size` holds after a refusal is not part of the check.
        if (c.ok) {
            EXPECT_EQ(size, c.size) << c.text;
        }
    }
}

TEST(SoundRecipe, ARecipeRendersItsLengthWithinItsVolume) {
    SynthNote n;
    n.wave = SynthNote::Wave::Square;
    n.fromHz = 440;
    n.toHz = 880;
    n.length = 0.25f;
    n.volume = 0.4f;
    SynthRecipe r = SynthRecipe::Note(n);
    std::vector<float> s = r.Render(44100);
    // 44100 samples a second for 0.25 s gives 11025.
    EXPECT_EQ(s.size(), 11025u);
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    // The small margin allows for float rounding. The lower bound that follows keeps a silent
    // rendering from passing.
    EXPECT_LE(peak, 0.4f + 1e-6f);
    EXPECT_GT(peak, 0.3f);                 // it is heard
    EXPECT_LT(std::abs(s.back()), 0.01f);  // and it fades out instead of clicking
    // Noise is the wave for which equal output is least a matter of course. The vectors are
    // compared sample by sample, with no tolerance.
    r.voices[0].notes[0].wave = SynthNote::Wave::Noise;
    EXPECT_EQ(r.Render(8000, 7), r.Render(8000, 7));  // the same recipe always sounds the same
}

// The simulator through its command: a line per level and a summary, the same for the same seed.
TEST(Sim, TheSameSeedPrintsTheSameReport) {
    QuietLog quiet;
    SimOptions options;
    options.dataDir = kData;
    options.levels = 1;
    options.seed = 3;
    std::ostringstream a, b, err;
    int first = RunSim(options, a, err);
    // Both runs share one process, so state left over from the first would show up as a different
    // second report.
    int second = RunSim(options, b, err);
    EXPECT_EQ(first, 0) << a.str() << err.str();
    EXPECT_EQ(second, first);
    EXPECT_EQ(a.str(), b.str());
    // The numbers are left open so that retuning the campaign does not break the test; only the
    // layout is fixed. The optional s covers counts of one. regex_match has to cover the whole
    // output, so an extra line fails as well.
    std::regex report(
        "level 1: (won|lost) in [0-9]+\\.[0-9]{2} s, coins [0-9]+, credited [0-9]+, train level [0-9]+, "
        "abilities "
        "[0-9]+\n"
        "1 level: [01] won, [01] lost; [0-9]+\\.[0-9]{2} game seconds, [0-9]+ coins, [0-9]+ credited\n"
        "ads: [0-9]+ videos? asked, [0-9]+ rewarded, [0-9]+ failed to show, [0-9]+ failure notices? shown "
        "and "
        "[0-9]+ closed; [0-9]+ interstitials?, [0-9]+ app-open ads?; [0-9]+ analytics events\n");
    EXPECT_TRUE(std::regex_match(a.str(), report)) << a.str();
}

TEST(Sim, JsonHasALevelRecordAndASummary) {
    QuietLog quiet;
    SimOptions options;
    options.dataDir = kData;
    options.seed = 3;
    options.json = true;
    options.bot = "still";
    std::ostringstream out, err;
    RunSim(options, out, err);
    // Only the presence of the keys is tested, so the record may grow and the level may end either
    // way.
    for (const char* key :
         {"\"levels\"", "\"level\": 1", "\"result\"", "\"seconds\"", "\"coins\"", "\"credited\"",
          "\"wallet\"", "\"trainLevel\"", "\"abilities\"", "\"allyShots\"", "\"allyKills\"", "\"summary\""})
        EXPECT_NE(out.str().find(key), std::string::npos) << key << "\n" << out.str();
}

TEST(Sim, AnUnknownBotIsRefused) {
    SimOptions options;
    options.dataDir = kData;
    // The data folder is the valid one, which leaves the bot's name as the only reason to refuse
    // the run.
    options.bot = "genius";
    std::ostringstream out, err;
    EXPECT_EQ(RunSim(options, out, err), 1);
    EXPECT_NE(err.str().find("unknown bot \"genius\""), std::string::npos);
}
