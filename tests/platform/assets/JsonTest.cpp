/*
 * Follows data from JSON text to typed values and to the messages a bad file produces. ParseJson
 * builds a tree whose nodes know their line, JsonFields reads named fields of one object from it,
 * and DataErrors gathers the messages under a file name. A syntax error stops at the parser, while
 * a missing, mistyped or out of range field is reported and reading goes on with a usable value.
 * The tests therefore compare both the values returned and the exact messages.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"

using namespace rg;

TEST(JsonData, ParseKeepsLinesOrderAndUnicode) {
    JsonParse p = ParseJson("{\n  \"b\": 1.5,\n  \"a\": [1, 2,\n 3],\n  \"name\": \"\\u706b\\u8f66 ok\"\n}");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.root.members().size(), 3u);
    EXPECT_EQ(p.root.members()[0].first, "b");
    EXPECT_EQ(p.root.Find("a")->line(), 3);
    EXPECT_EQ(p.root.Find("a")->items()[2].line(), 4);
    EXPECT_EQ(p.root.Find("name")->string(), "火车 ok");
}

TEST(JsonData, SyntaxErrorsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* what;
    } cases[] = {
        {"{\n\"a\": 1,\n\"a\": 2}", 3, "appears twice"}, {"{\n\"a\": 1,\n}", 3, "expected a key"},
        {"[1,\n2\n3]", 3, "expected ',' or ']'"},        {"{\"a\": \"open\n}", 1, "past the end of its line"},
        {"{\"a\": 01x}", 1, "expected ',' or '}'"},
    };
    // The line is the one where the trouble shows: the second "a" for a duplicate, the closing
    // brace after a trailing comma, the 3 that lacks a comma before it. An unclosed string is
    // reported on the line where it opened. For 01x the complaint is about what follows the
    // number.
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        JsonParse p = ParseJson(c.text);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.errorLine, c.line);
        EXPECT_NE(p.error.find(c.what), std::string::npos) << p.error;
    }
}

TEST(JsonData, FieldsReportMissingMistypedAndUnknownKeysWithFileLineAndPath) {
    JsonParse p = ParseJson("{\n \"speed\": \"fast\",\n \"hourPosLoop\": \"4,6\",\n \"speedd\": 3\n}");
    ASSERT_TRUE(p.ok);
    DataErrors errors("data/enemies.json");
    {
        // The reader has a block of its own because a key can be called unknown only when all
        // reads are over; the messages are examined after it is gone.
        JsonFields f(p.root, "SpiderCreep2", errors);
        EXPECT_EQ(f.Float("speed", 7.f), 7.f);
        f.IntList("hourPosLoop");
        f.Int("damage");
        // An absent optional field gives its fallback without a message, so the four messages come
        // from the three reads above and the unknown key.
        EXPECT_EQ(f.OptInt("count", 4), 4);
    }
    ASSERT_EQ(errors.messages().size(), 4u) << errors.Report();
    EXPECT_EQ(errors.messages()[0],
              "data/enemies.json:2: SpiderCreep2.speed: expected a number, got the text \"fast\"");
    EXPECT_EQ(
        errors.messages()[1],
        "data/enemies.json:3: SpiderCreep2.hourPosLoop: expected a list of integers, got the text \"4,6\"");
    EXPECT_EQ(errors.messages()[2], "data/enemies.json:1: SpiderCreep2.damage: missing");
    EXPECT_EQ(errors.messages()[3], "data/enemies.json:4: SpiderCreep2.speedd: unknown key");
}

TEST(JsonData, NumbersIgnoreTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    std::string saved = old ? old : "C";
    bool changed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    JsonParse p = ParseJson("[1.5]");
    // Restored before the assertions, so a failure cannot leave the comma locale on for later
    // tests. A parser that followed the locale could stop at the point and read 1.5 as 1.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(p.ok);
    EXPECT_DOUBLE_EQ(p.root.items()[0].number(), 1.5);
    (void)changed;  // the check holds whether or not such a locale is installed here
}

// One message per bad number, naming its line and field, whichever kind of read met it.
TEST(JsonData, NumbersOutsideTheirBoundAreRefusedOneLineEach) {
    struct Case {
        const char* value;
        const char* expected;  // the message after "f.json:2: e."
    } cases[] = {
        {"0", "speed: must be above 0 and at most 1000 world units per second, got 0"},
        {"-1", "speed: must be above 0 and at most 1000 world units per second, got -1"},
        {"1e12", "speed: must be above 0 and at most 1000 world units per second, got 1e+12"},
        {"nan", "speed: expected a finite number, got nan"},
        {"inf", "speed: expected a finite number, got inf"},
        {"-Infinity", "speed: expected a finite number, got -inf"},
        {"1e999", "speed: expected a finite number, got inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        JsonParse p = ParseJson(std::string("{\n\"speed\": ") + c.value + "\n}");
        // Even nan, inf and 1e999, which overflows to infinity, get through the parser. They are
        // refused when the field is read, where the message can name it.
        ASSERT_TRUE(p.ok) << p.error;
        DataErrors errors("f.json");
        float speed = 0;
        {
            JsonFields f(p.root, "e", errors);
            speed = f.Float("speed", bounds::kWorldSpeed);
        }
        ASSERT_EQ(errors.messages().size(), 1u) << errors.Report();
        EXPECT_EQ(errors.messages()[0], std::string("f.json:2: e.") + c.expected);
        EXPECT_TRUE(std::isfinite(speed));  // a loader that goes on checking computes with a sane value
    }
}

TEST(JsonData, EveryKindOfNumberReadIsBounded) {
    JsonParse p = ParseJson(
        "{\n\"count\": 1e9,\n\"hp\": 2147483647,\n\"list\": [1, 0, 2],\n\"points\": [3, 1e6],\n"
        "\"at\": [0, nan, 2147483647],\n\"free\": 1e38,\n\"opt\": -1,\n\"fine\": 3\n}");
    ASSERT_TRUE(p.ok) << p.error;
    DataErrors errors("f.json");
    {
        JsonFields f(p.root, "", errors);
        // An out of range number is reported and then pulled to the nearest limit: 1000000000
        // becomes 1000 and 2147483647 becomes 1000000.
        EXPECT_EQ(f.Int("count", bounds::kCount), 1000);
        EXPECT_EQ(f.Int("hp", bounds::kPositiveAmount), 1000000);
        EXPECT_EQ(f.FloatList("list", bounds::kPositiveSeconds).size(), 3u);
        f.IntList("points", bounds::kCount);
        f.Vector3("at", bounds::kWorldPosition);
        f.Float("free");  // no bound given: still finite and of a size the game computes with
        // A value that is present but too low goes to the limit 0, not to the fallback 5. The
        // fallback serves only an absent key, as in the next read.
        EXPECT_EQ(f.OptInt("opt", 5, bounds::kCount), 0);
        EXPECT_EQ(f.OptFloat("absent", 2.5f, bounds::kSeconds), 2.5f);
        EXPECT_EQ(f.Int("fine", bounds::kCount), 3);
    }
    const std::vector<std::string> expected = {
        "f.json:2: count: must be from 0 to 1000, got 1000000000",
        "f.json:3: hp: must be from 1 to 1000000, got 2147483647",
        "f.json:4: list[1]: must be above 0 and at most 600 seconds, got 0",
        "f.json:5: points[1]: must be from 0 to 1000, got 1000000",
        "f.json:6: at[1]: expected a finite number, got nan",
        "f.json:6: at[2]: must be from -200 to 200 world units, got 2147483647",
        "f.json:7: free: must be from -1000000 to 1000000, got 1e+38",
        "f.json:8: opt: must be from 0 to 1000, got -1",
    };
    // Comparing the whole list also proves that the valid "fine" and the absent optional field
    // added no message.
    EXPECT_EQ(errors.messages(), expected) << errors.Report();
}

TEST(JsonData, AByteOrderMarkStartsTheFileHarmlessly) {
    JsonParse p = ParseJson("\xEF\xBB\xBF{\n\"a\": 1\n}");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.root.Find("a")->line(), 2);
    EXPECT_FALSE(ParseJson("{\"a\": \xEF\xBB\xBF 1}").ok);  // only at the start
}

TEST(JsonData, AFolderWhereAFileShouldBeIsNamedAsSuch) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("railguard-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory is made under the file's name, so the path exists but has no text to read.
    std::filesystem::create_directories(dir / "guns.json");
    DataErrors errors((dir / "guns.json").string());
    JsonParse parse;
    EXPECT_FALSE(ReadJsonFile((dir / "guns.json").string(), errors, parse));
    EXPECT_EQ(errors.Report(), (dir / "guns.json").string() + ":1: is a folder, not a file\n");
    DataErrors missing("missing.json");
    EXPECT_FALSE(ReadJsonFile((dir / "missing.json").string(), missing, parse));
    // The report uses the name given to DataErrors, not the full path given to ReadJsonFile.
    // Nothing was read, so the line is 1.
    EXPECT_EQ(missing.Report(), "missing.json:1: the file is missing or cannot be read\n");
    std::filesystem::remove_all(dir);
}
