/*
 * Checks the data loader against the shipped data and against copies with one deliberate mistake
 * each. The first test loads the real directory and expects no errors. The second takes a fresh
 * copy per case, replaces one piece of text, loads the copy and looks for the exact error, made of
 * path, line and message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scene/DataLoader.h"
#include "support/DataCopy.h"

using namespace rg;
using rgtest::DataCopy;

TEST(WeaponData, TheShippedDataLoads) {
    DataLoader::Result r = DataLoader::Load(std::string(RG_SOURCE_DIR) + "/data");
    // Errors are reported before the assertion below, so a failed load still lists every one of
    // them.
    for (const std::string& e : r.errors)
        ADD_FAILURE() << e;
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->weapons.guns.size(), r.data->guns.guns.size());
}

TEST(WeaponData, ABrokenFileIsRefusedWithFileLineAndField) {
    struct Case {
        const char* name;
        const char* file;
        std::string from, to;
        const char* reportedIn;  // the file the message names
        bool lineOfEdit;         // the message gives the edited line (else line 1)
        std::string message;
    } cases[] = {
        {"a shoot animation without its Fire event", "skeletons_weapons.json",
         R"("Shoot": {"duration": 0.7, "events": [{"name": "Fire", "time": 0.12}]})",
         R"("Shoot": {"duration": 0.7})", "guns.json", false,
         "guns[2].dataAsset: the skeleton \"GunCannon\" needs the animation \"Shoot\" with a \"Fire\" event"},
        {"an unknown gun", "weapons.json", R"({"gun": "Cannon")", R"({"gun": "Canon")", "weapons.json", true,
         "guns[1].gun: \"Canon\" is not one of AF1, Cannon, Gatlingun, Barret, MachineGun, LazerGun"},
        {"aim limits not half a turn apart", "weapons.json", R"("minAngle": 270)", R"("minAngle": 280)",
         "weapons.json", true,
         "gun.minAngle: must be maxAngle + 180 (the forbidden arc runs from maxAngle up to minAngle)"},
        {"a bullet flying nowhere", "weapons.json", R"("speedMove": 21, "dirBullet": -1)",
         R"("speedMove": 21, "dirBullet": 0)", "weapons.json", true,
         "guns[2].bullet.dirBullet: must be 1 or -1"},
        {"a misspelt key", "weapons.json", R"("armLength")", R"("armLenght")", "weapons.json", true,
         "gun.armLenght: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataCopy data;
        // Replace returns the line of the edit, which becomes part of the expected text when
        // lineOfEdit is set.
        const int line = data.Replace(c.file, c.from, c.to);
        DataLoader::Result r = DataLoader::Load(data.dir.string());
        EXPECT_FALSE(r.data);
        const std::string expected = (data.dir / c.reportedIn).string() + ":" +
                                     std::to_string(c.lineOfEdit ? line : 1) + ": " + c.message;
        // One exact match is enough, so a mistake may cause further errors without failing the
        // case.
        EXPECT_TRUE(std::find(r.errors.begin(), r.errors.end(), expected) != r.errors.end())
            << "expected " << expected << "\ngot " << (r.errors.empty() ? "nothing" : r.errors.front());
    }
}
