// The allies' and the crew's data files: what the shipped files hold, and broken files refused with
// file, line and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scene/DataLoader.h"
#include "support/DataCopy.h"

using namespace rg;
using rgtest::DataCopy;

TEST(AllyData, TheShippedFilesHoldTheAlliesAndTheFourCrewMembers) {
    DataLoader::Result r = DataLoader::Load(std::string(RG_SOURCE_DIR) + "/data");
    // Each loader error becomes a failure of its own before the assertion below ends the test, so
    // the log shows why the data was refused.
    for (const std::string& e : r.errors)
        ADD_FAILURE() << e;
    // Has to be fatal, since the lines below dereference the data.
    ASSERT_TRUE(r.data);
    const AllyContent& a = r.data->allies;
    EXPECT_GE(a.aiPoses.size(), 5u);
    EXPECT_EQ(a.gunner.name, "GunnerYellow");
    EXPECT_EQ(a.gunner.gunInfo.gunType, ImpostorGunType::AK1);
    EXPECT_EQ(a.driver.gunInfo.gunType, ImpostorGunType::Bazooka);
    EXPECT_EQ(a.muzzles.size(), 2u);
    EXPECT_EQ(a.impacts.size(), 2u);
    ASSERT_EQ(r.data->crew.staffs.size(), 4u);
    EXPECT_TRUE(r.data->crew.staffs[3].staff.waveHandAnim.empty()) << "the fire fighter does not wave";
}

// Each case swaps one piece of text in a fresh copy of the data folder, loads the copy and looks
// for one exact message. Adding a check to the loader means adding a row here with the field path
// and the wording it reports.
TEST(AllyData, ABrokenFileIsRefusedWithFileLineAndField) {
    struct Case {
        const char* name;
        const char* file;
        // Matched as raw text, so it must follow the spacing and number format of the shipped
        // file; reformatting that file means updating these strings.
        std::string from, to;
        const char* reportedIn;  // the file the message names
        // Only the part after the file and line; the loop puts those in front. Indices in field
        // paths count from zero, so staffs[2] is the third crew member.
        std::string message;
    } cases[] = {
        {"an empty magazine", "allies.json", R"("bulletCount": 6)", R"("bulletCount": 0)", "allies.json",
         "gunner.bulletCount: must be from 1 to 1000, got 0"},
        {"an egg-form animation not marked as one", "allies.json", R"("idleWithEggAnim": "Idle_Egg")",
         R"("idleWithEggAnim": "Idle")", "allies.json",
         "gunner.animations.idleWithEggAnim: an egg-form animation must hold \"Egg\" in its name, got "
         "\"Idle\""},
        {"a gun-form animation that would read as the egg form", "allies.json", R"("idleAnim": "Idle")",
         R"("idleAnim": "Idle_Egg")", "allies.json",
         "gunner.animations.idleAnim: a gun-form animation must not hold \"Egg\" in its name, got "
         "\"Idle_Egg\""},
        {"a fire animation that never fires", "allies.json", R"("fireAnim": "Fire")", R"("fireAnim": "Idle")",
         "allies.json", "gunner.animations.fireAnim: the animation \"Idle\" has no \"Fire\" event"},
        {"an animation the skeleton lacks", "allies.json", R"("reloadAnim": "Reload")",
         R"("reloadAnim": "Reloading")", "allies.json",
         "gunner.animations.reloadAnim: the skeleton \"GunnerYellow\" has no animation \"Reloading\""},
        {"a stand point that does not exist", "allies.json", R"("startPosIndex": 2)", R"("startPosIndex": 9)",
         "allies.json", "gunner.startPosIndex: must be between 1 and 5, got 9"},
        {"an unknown gun", "allies.json", R"("gunType": "AK1")", R"("gunType": "Rifle")", "allies.json",
         "gunner.gunInfo.gunType: \"Rifle\" is not one of AK1, Bazooka"},
        {"a sound without a recipe", "allies.json", R"("clip": "GunnerReload")", R"("clip": "Reloadd")",
         "allies.json", "gunner.reloadSound.clip: no recipe in synth.json for the clip \"Reloadd\""},
        {"a misspelt key", "allies.json", R"("speedBoostMove": 4.5)", R"("speedBoostMoov": 4.5)",
         "allies.json", "gunner.speedBoostMoov: unknown key"},
        {"too few stand points", "allies.json",
         R"("aiPoses": [[-2.15, 1.0], [-1.02, 1.0], [-1.28, 1.0], [-2.35, 1.0], [-1.6, 1.78]])",
         R"("aiPoses": [[-2.15, 1.0], [-1.02, 1.0], [-1.28, 1.0], [-2.35, 1.0]])", "allies.json",
         "stands.aiPoses: needs at least 5 stand points"},
        {"a gun without its muzzle flash", "allies.json",
         R"({"gun": "Bazooka", "kind": "MuzzleBazooka", "duration": 0.2})",
         R"({"gun": "AK1", "kind": "MuzzleBazooka", "duration": 0.2})", "allies.json",
         "effects.muzzles[1].gun: AK1 is listed twice"},
        {"a crew member of no known kind", "crew.json", R"("kind": "Weld")", R"("kind": "Painter")",
         "crew.json", "staffs[2].kind: \"Painter\" is not one of Hammer, Wrench, Weld, FireFight"},
        {"a work beat its animation does not have", "crew.json", R"("fixEvent": "Turn")",
         R"("fixEvent": "Hit")", "crew.json",
         "staffs[1].fixEvent: the animation \"Fix\" has no \"Hit\" event"},
        {"a member entering from nowhere", "crew.json", R"("dir": 1,)", R"("dir": 0,)", "crew.json",
         "staffs[1].dir: must be 1 (enters from the right) or -1 (from the left)"},
        {"an upside-down range", "crew.json", R"("posInitY": [-3.6, -3.45])", R"("posInitY": [-3.45, -3.6])",
         "crew.json", "staffs[0].posInitY: the minimum (first) is above the maximum (second)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps one case's damage out of the next.
        DataCopy data;
        // The line of the replaced text is kept because the loader has to report that same line.
        const int line = data.Replace(c.file, c.from, c.to);
        DataLoader::Result r = DataLoader::Load(data.dir.string());
        // One bad field is enough to refuse the whole load; no partly filled data comes back.
        EXPECT_FALSE(r.data);
        const std::string expected = data.Path(c.reportedIn) + ":" + std::to_string(line) + ": " + c.message;
        // The whole string must match, but it may stand anywhere in the list, so a change that
        // also sets off other errors still passes. For the empty magazine it is the path of
        // allies.json, the line, and "gunner.bulletCount: must be from 1 to 1000, got 0".
        EXPECT_TRUE(std::find(r.errors.begin(), r.errors.end(), expected) != r.errors.end())
            << "expected " << expected << "\ngot " << (r.errors.empty() ? "nothing" : r.errors.front());
    }
}

// The change is made in the skeleton file, yet the error is expected against allies.json, because
// it is the gunner's animations that need the cheer. The line returned by Replace therefore
// belongs to another file and isn't used.
TEST(AllyData, TheEggFormsCheersMustBothExist) {
    DataCopy data;
    // The comma after the first entry goes together with the second entry, which keeps the JSON
    // well formed, so the load gets as far as the check for the cheer.
    data.Replace("skeletons_allies.json",
                 "\"Win1_Egg\": {\"duration\": 0.8},\n        \"Win2_Egg\": {\"duration\": 1.0}",
                 "\"Win1_Egg\": {\"duration\": 0.8}");
    DataLoader::Result r = DataLoader::Load(data.dir.string());
    EXPECT_FALSE(r.data);
    const std::string needed = "the skeleton \"GunnerYellow\" needs the egg form's cheer \"Win2_Egg\"";
    EXPECT_TRUE(std::any_of(r.errors.begin(), r.errors.end(), [&](const std::string& e) {
        // A find result of 0 means the message begins with that path; the line number between path
        // and field is left open.
        return e.find(data.Path("allies.json")) == 0 &&
               e.find("gunner.animations: " + needed) != std::string::npos;
    })) << (r.errors.empty() ? "nothing" : r.errors.front());
}
