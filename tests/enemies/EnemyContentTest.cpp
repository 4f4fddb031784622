/*
 * Loads the enemy data files with one deliberate change at a time and checks the errors the loader
 * reports. DataCopy writes the files to a temporary folder, makes the change and notes its file
 * and line; Load runs the loader on that folder, and the destructor deletes it. The source is the
 * project's real data, so the search texts have to match its exact wording and line layout, and
 * editing the data can mean editing these cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "scene/GameData.h"

using namespace rg;
namespace fs = std::filesystem;

namespace {

// Returns the bytes unchanged, so search texts containing line breaks match. A file that cannot be
// opened gives an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The enemy side's data files, copied to a folder of their own with one change.
struct DataCopy {
    fs::path dir;
    std::string file;  // the file of the changed line, as messages name it
    // Stays 0 when the text to change is not found.
    int line = 0;      // the 1-based line of the change

    // Replaces the first occurrence of `find` only, so the text has to be long enough to make the
    // intended place the first match. An empty `find` matches at position 0 and, with an empty
    // `replace`, gives an unchanged copy.
    DataCopy(const std::string& name, const std::string& find, const std::string& replace) {
        // One folder per process and copy: ctest runs tests side by side.
        dir = fs::temp_directory_path() / ("rg_enemy_data_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(dir);
        const fs::path source = fs::path(RG_SOURCE_DIR) / "data";
        for (const char* f : {"enemies.json", "effects.json", "skeletons_enemies.json"}) {
            std::string text = Read(source / f);
            if (f == name) {
                const size_t at = text.find(find);
                EXPECT_NE(at, std::string::npos) << find;
                // The failure is already recorded; there is no position to count from or replace
                // at, so this file is left out of the copy.
                if (at == std::string::npos) continue;
                // Newlines before the match plus one, so a text spanning two lines, as in the
                // "Atack" case, is placed at the line it starts on.
                line = 1 +
                       static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
                text.replace(at, find.size(), replace);
            }
            std::ofstream(dir / f, std::ios::binary) << text;
        }
        file = (dir / name).string();
    }
    ~DataCopy() { fs::remove_all(dir); }

    std::vector<std::string> Load() const {
        GameData data;
        // Eleven points make 0 to 10 the valid ring points, which is why the BatCreep case's 11 is
        // the first value out of range and why its message names that range.
        for (int i = 0; i < 11; ++i)
            data.scene.spawnPoints.push_back({10.0f + i, 0, 0});
        std::vector<std::string> errors;
        LoadEnemyContent(dir.string(), data, errors);
        return errors;
    }
};

}  // namespace

TEST(EnemyContent, TheRealDataLoadsClean) {
    DataCopy copy("enemies.json", "", "");
    EXPECT_EQ(copy.Load(), std::vector<std::string>{});
}

TEST(EnemyContent, EachMistakeNamesFileLineAndField) {
    // A null message marks the case where the changed file and the file named in the error differ:
    // the event is renamed in the skeleton data, but the error belongs to the enemy using that
    // animation.
    struct Case {
        const char* file;
        const char* find;
        const char* replace;
        const char* message;  // after "file:line: "
    } cases[] = {
        {"enemies.json", "\"hourPosLoop\": [0, 2, 4, 1, 3]", "\"hourPosLoop\": \"4,6\"",
         "enemies.SpiderCreep2.hourPosLoop: expected a list of integers, got the text \"4,6\""},
        {"enemies.json", "\"hourPosLoop\": [6, 9, 7, 10, 8]", "\"hourPosLoop\": [6, 11]",
         "enemies.BatCreep.hourPosLoop: ring point 11 is not a spawn point (0 to 10)"},
        {"enemies.json", "\"attackAnim\": \"Attack\",\n      \"attackNotMoveAnim\"",
         "\"attackAnim\": \"Atack\",\n      \"attackNotMoveAnim\"",
         "enemies.SpiderCreep1.attackAnim: the skeleton \"SpiderCreep1\" has no animation \"Atack\""},
        {"enemies.json", "\"speedMove\": 4.2", "\"speedMov\": 4.2", "enemies.BatCreep.speedMov: unknown key"},
        {"enemies.json", "{\"type\": \"Orange\"", "{\"type\": \"Green\"",
         "seeds[1].type: \"Green\" is not one of Blue, Orange, Red"},
        {"enemies.json", "\"tag\": \"Boundary\"", "\"tag\": \"Wall\"",
         "playArea[2].tag: \"Wall\" is not one of Boundary, BoundaryDestroy"},
        {"effects.json", "{\"key\": \"BatCreep\", \"kind\": \"DeathBat\"",
         "{\"key\": \"SpiderCreep2\", \"kind\": \"DeathBat\"",
         "enemyDeathFx[2].key: \"SpiderCreep2\" is listed twice"},
        {"skeletons_enemies.json",
         "\"AttackNotMove\": {\"duration\": 1.4, \"events\": [{\"name\": \"Attack\"",
         "\"AttackNotMove\": {\"duration\": 1.4, \"events\": [{\"name\": \"Hit\"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace);
        DataCopy copy(c.file, c.find, c.replace);
        std::vector<std::string> errors = copy.Load();
        if (!c.message) {  // the skeleton is fine on its own; the enemy that needs its event is not
            // copy.line refers to the skeleton file, so here the line number in enemies.json is
            // not known and only the file name and the text after it are compared.
            const std::string enemies = (copy.dir / "enemies.json").string();
            const std::string expected =
                "enemies.SpiderCreep1.attackNotMoveAnim: the animation \"AttackNotMove\" has no \"Attack\" "
                "event to "
                "hit or shoot on";
            ASSERT_EQ(errors.size(), 1u);
            // rfind from position 0 matches only at the very start, so this is a "starts with"
            // check.
            EXPECT_EQ(errors[0].rfind(enemies + ":", 0), 0u) << errors[0];
            EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
            continue;
        }
        const std::string expected = copy.file + ":" + std::to_string(copy.line) + ": " + c.message;
        // The whole list is searched, so further errors caused by the same change do not fail the
        // case; the message must still match in full, line number included.
        EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end())
            << "expected: " << expected << "\n got: " << (errors.empty() ? "no error" : errors.front());
    }
}
