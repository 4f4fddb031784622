/*
 * Checks how boss data is loaded and how its mistakes are reported. A test takes a copy of the
 * data folder, swaps one piece of text in it, runs the loader over the copy and compares the
 * errors that come back. The line number returned by the swap is what ties an expected message to
 * its place in the file. Unchanged data must load without errors and give the expected boss kinds
 * by index, and the level table may refer only to boss indexes that have a template.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "scene/DataLoader.h"
#include "scene/GameData.h"
#include "support/DataFolderCopy.h"

using namespace rg;
namespace fs = std::filesystem;

namespace {

// The data folder with one change to one file.
struct DataCopy {
    rgtest::DataFolderCopy copy{"boss_data"};
    std::string file;  // the changed file, as messages name it
    int line = 0;      // the 1-based line of the change

    // An empty `find` leaves the folder as it is and `line` at 0, for tests that want the real
    // data or write their own file. Otherwise the text must occur in the file: a `line` of 0 after
    // the swap means it was not found, so a reformatted data file fails here and not later with a
    // puzzling message. EXPECT is used because the ASSERT macros cannot stand in a constructor.
    DataCopy(const std::string& name, const std::string& find, const std::string& replace) {
        file = copy.Path(name);
        if (find.empty()) return;
        line = copy.Replace(name, find, replace);
        EXPECT_NE(line, 0) << find;
    }
    std::string Dir() const { return copy.dir(); }
    // Loads afresh on each call and keeps only the messages, so changes written to the folder
    // after construction are seen too.
    std::vector<std::string> Load() const { return DataLoader::Load(copy.dir()).errors; }
};

}  // namespace

TEST(BossContent, TheRealDataGivesTheFourTurnBossesAndCratosHalvesByKey) {
    DataCopy copy("bosses.json", "", "");
    DataLoader::Result loaded = DataLoader::Load(copy.Dir());
    ASSERT_EQ(loaded.errors, std::vector<std::string>{});
    const BossContent& c = loaded.data->bossContent;
    // Five entries: the empty one at index 0 and the four bosses a turn can have.
    ASSERT_EQ(c.baseBoss.size(), 5u);
    EXPECT_EQ(c.baseBoss[0], nullptr) << "index 0 is never spawned";
    const BossKind kinds[] = {BossKind::GobboBoss, BossKind::CratoBoss, BossKind::SpiderTrainBoss,
                              BossKind::SmallSpiderTrainBoss};
    // `kinds` has no entry for index 0, hence the shift by one: boss index 2 is compared with
    // kinds[1], the CratoBoss.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(c.baseBoss[i]->kind, kinds[i - 1]) << "boss index " << i;
    ASSERT_NE(c.cratoMini, nullptr);
    EXPECT_EQ(c.cratoMini->name, BossContent::kMiniBossKey);
    EXPECT_EQ(loaded.data->bosses.baseBoss.size(), 5u);
}

// Each case makes one mistake and gives the text that must follow the position. The `find` texts
// must match the data files to the letter, line breaks and indentation included.
TEST(BossContent, EachMistakeNamesFileLineAndField) {
    struct Case {
        const char* file;
        const char* find;
        const char* replace;
        const char* message;  // after "file:line: "
    } cases[] = {
        {"bosses.json", "\"Hp\": 800", "\"Hp\": -3", "bosses.Gobbo.Hp: must be from 1 to 1000000, got -3"},
        {"bosses.json", "\"kind\": \"GobboBoss\"", "\"kind\": \"Gobo\"",
         "bosses.Gobbo.kind: \"Gobo\" is not one of GobboBoss, CratoBoss, CratoMiniBoss, SpiderTrainBoss, "
         "SmallSpiderTrainBoss"},
        {"bosses.json", "\"delayTimeAttack80\": 2.5", "\"delayTimeAttack8O\": 2.5",
         "bosses.Gobbo.delayTimeAttack8O: unknown key"},
        {"bosses.json",
         "\"attack1Anim\": \"Attack1\",\n      \"attack2Anim\": \"Attack2\",\n      \"startX\": 3.5",
         "\"attack1Anim\": \"Idle\",\n      \"attack2Anim\": \"Attack2\",\n      \"startX\": 3.5",
         "bosses.Gobbo.attack1Anim: the animation \"Idle\" has no \"Attack\" event to strike on"},
        {"bosses.json", "\"deadSound\": \"HitTnt\"", "\"deadSound\": \"Boom\"",
         "bosses.Crato.sounds.deadSound: \"Boom\" is not a sound effect of sounds.json"},
        {"bosses.json", "\"bosssMiniOffset\": [[-0.6, 0.4, 0], [0.9, -0.4, 0]]",
         "\"bosssMiniOffset\": [[-0.6, 0.4, 0]]",
         "bosses.Crato.bosssMiniOffset: needs the offsets of the two halves"},
        {"bosses.json", "\"cratoMiniBossAssets\": [\"CratoMiniA\", \"CratoMiniB\"]",
         "\"cratoMiniBossAssets\": [\"CratoMiniA\", \"CratoMiniC\"]",
         "bosses.Crato.cratoMiniBossAssets: no skeleton \"CratoMiniC\" in skeletons_bosses.json"},
        {"bosses.json", "\"baseBoss\": [\"\", \"Gobbo\", \"Crato\"",
         "\"baseBoss\": [\"\", \"Gobbo\", \"Crat\"", "baseBoss[2]: no boss template \"Crat\" in bosses"},
        {"bosses.json", "\"baseBoss\": [\"\", \"Gobbo\", \"Crato\"",
         "\"baseBoss\": [\"\", \"Gobbo\", \"CratoMiniBoss\"",
         "baseBoss[2]: \"CratoMiniBoss\" comes out of a Crato and cannot lead a turn"},
        {"bosses.json", "\"baseBoss\": [\"\", ", "\"baseBoss\": [",
         "baseBoss: entry 0 stands for \"no boss\" and is never spawned: leave it \"\""},
        {"bosses.json", "\"returnHpPercent\": 0.6", "\"returnHpPercent\": 60",
         "bosses.SpiderTrain.returnHpPercent: must be"},
        {"skeletons_bosses.json",
         "\"Attack2\": {\"duration\": 1.1, \"events\": [{\"name\": \"Attack\", \"time\": 0.35}]}",
         "\"Attack2\": {\"duration\": 1.1}",
         "bosses.Gobbo.attack2Anim: the animation \"Attack2\" has no \"Attack\" event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace);
        // A fresh copy for each case, so that one mistake cannot show up in the errors of the
        // next.
        DataCopy copy(c.file, c.find, c.replace);
        std::vector<std::string> errors = copy.Load();
        // The changed line of the boss file, or the line of the boss that uses the changed skeleton.
        const std::string prefix = std::string(c.file) == "bosses.json"
                                       ? (fs::path(copy.Dir()) / "bosses.json").string() + ":" +
                                             std::to_string(copy.line) + ": " + c.message
                                       : (fs::path(copy.Dir()) / "bosses.json").string() + ":";
        // One mistake may give several errors, so one match is enough. For bosses.json the prefix
        // already holds the message, which therefore has to follow the position directly but may
        // be cut short, as in "must be". For the skeleton file only the boss file's name is fixed
        // and the message may stand anywhere after it.
        bool found = false;
        for (const std::string& e : errors)
            if (e.rfind(prefix, 0) == 0 && e.find(c.message) != std::string::npos) found = true;
        EXPECT_TRUE(found) << "wanted " << prefix << "\ngot:\n" << ::testing::PrintToString(errors);
    }
}

TEST(BossContent, TheLevelTableMayNameEveryBossTemplateAndNoOther) {
    struct Case {
        // Kept as text because it is pasted into the table. 1 and 4 are the ends of the accepted
        // range, 5 and -1 lie just outside what a turn may name.
        const char* boss;
        bool accepted;
    } cases[] = {{"1", true}, {"4", true}, {"5", false}, {"-1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("boss index ") + c.boss);
        // A level table of the test's own, so that the campaign's tuning leaves it alone.
        DataCopy copy("LD.csv", "", "");
        copy.copy.Write("LD.csv",
                        "header\nheader\nA,B,C,D,E,F,G,H,I,J,K,L,M,N\n"
                        "L1,CP1,W1,T1,,,,1,4,1.2,1.4,,,55\n"
                        ",,,T2,1,1,1,3,3,1.2,1.4,,,\n");
        // The constructor changed nothing, so the line is set by hand. The swap puts the case's
        // index into the T2 row.
        copy.line = copy.copy.Replace("LD.csv", ",,,T2,1,1,1,3,3,1.2,1.4,,,",
                                      std::string(",,,T2,") + c.boss + ",1,1,3,3,1.2,1.4,,,");
        ASSERT_EQ(copy.line, 5);
        std::vector<std::string> errors = copy.Load();
        if (c.accepted) {
            EXPECT_EQ(errors, std::vector<std::string>{});
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // Fields are counted from 0: in ",,,T2,5" the three empty fields are 0 to 2, T2 is 3
            // and the boss index is 4.
            EXPECT_EQ(
                errors[0].rfind(copy.file + ":" + std::to_string(copy.line) + ": field 4 (boss index): ", 0),
                0u)
                << errors[0];
        }
    }
}
