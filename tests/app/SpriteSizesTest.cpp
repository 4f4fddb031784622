// The sprites shown at their own size (ability and gun icons) get it from data/sprites.json: the reels
// show them without a warning per card, and the file is checked like every other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityCellView.h"
#include "abilities/SelectAbilityPopup.h"
#include "app/Validator.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/UiManager.h"

using namespace rg;
namespace fs = std::filesystem;

TEST(SpriteSizes, SpinningReelsShowTheIconsAtTheirOwnSizeWithoutAWarning) {
    rgtest::TestGame game({});
    // Capturing begins before the level starts, so warnings from the first icons on the reels are
    // counted too.
    LogCapture log;
    game.SetupAndStartLevel();  // the start-of-level offer spins its three reels
    ASSERT_TRUE(UiManager::Instance()->selectAbilityPopup->isShowed);
    game.RunFor(4);
    EXPECT_EQ(log.Count("SetNativeSize"), 0);
    int cells = 0;
    for (AbilityCellView* cell : game.world().FindObjectsOfType<AbilityCellView>()) {
        // Cells with no image or no sprite show no icon, so they have no size to check.
        if (!cell->avt || cell->avt->sprite().empty()) continue;
        ++cells;
        EXPECT_EQ(cell->avt->rectTransform().size(), (Vec2{180, 180})) << cell->avt->sprite();
    }
    // Without this, the loop would also pass if it had found no icons at all.
    EXPECT_GE(cells, 3);
}

TEST(SpriteSizes, ASpriteWithoutASizeIsReportedOnceNotEachTimeItIsShown) {
    rgtest::TestGame game({});
    GameObject* o = game.world().CreateObject("Icon");
    // The last pair is the size, 90 by 90, which the failed lookups below must leave alone.
    RectTransform::Of(*o)->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 90});
    Image* image = o->AddComponent<Image>();
    LogCapture log;
    // Setting the sprite again on each pass must not bring the warning back: five tries, one
    // message.
    for (int i = 0; i < 5; ++i) {
        image->SetSprite("ab_unknown");
        image->SetNativeSize();
    }
    EXPECT_EQ(log.Count("SetNativeSize: no size known for sprite 'ab_unknown'"), 1);
    EXPECT_EQ(image->rectTransform().size(), (Vec2{90, 90})) << "left as it was";
}

TEST(SpriteSizes, TheFileIsCheckedAndEveryIconShownAtItsOwnSizeNeedsOne) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        const char* expected;  // the message, after "<dir>/sprites.json:"
    };
    const Case cases[] = {
        {"an ability icon left out", "    \"ab_heal\": [180, 180],\n", "",
         "3: sprites: no size for \"ab_heal\", which the ability 治疗 shows at its own size"},
        {"a gun icon left out", "    \"gun_barret\": [180, 180],\n", "",
         "3: sprites: no size for \"gun_barret\", which the gun Barret shows at its own size"},
        {"no size", "\"ab_crit\": [180, 180]", "\"ab_crit\": [0, 180]", "11: sprites.ab_crit"},
        {"not a pair", "\"ab_speed\": [180, 180]", "\"ab_speed\": 180", "10: sprites.ab_speed"},
        {"a misspelt key", "\"sprites\":", "\"sprite\":", "3: sprite: unknown key"},
    };
    const std::string source = std::string(RG_SOURCE_DIR) + "/data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps one case's damage out of the next. The whole data
        // folder is copied because the validator is given a folder, and the icons it asks for are
        // named by abilities and guns.
        rgtest::TempDir dir;
        for (const auto& e : fs::directory_iterator(source))
            fs::copy(e.path(), dir.path() / e.path().filename());
        std::ifstream in(dir.File("sprites.json"));
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        const size_t at = text.find(c.from);
        // If the shipped file is reworded so that the text is no longer found, the case stops here
        // instead of checking an undamaged file.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        // The unnamed stream closes at the end of this statement, so the text is fully written
        // before the validator reads it.
        std::ofstream(dir.File("sprites.json")) << text;
        const std::vector<std::string> errors = Validator::Check(dir.path().string());
        const std::string expected = dir.File("sprites.json") + ":" + c.expected;
        bool found = false;
        for (const std::string& e : errors)
            found = found || e.rfind(expected, 0) == 0;
        EXPECT_TRUE(found) << expected << "\n"
                           << (errors.empty() ? "no errors" : errors.front() + "\n" + errors.back());
    }
}
