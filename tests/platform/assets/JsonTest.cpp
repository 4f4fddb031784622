#include <gtest/gtest.h>

#include <clocale>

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
        JsonFields f(p.root, "SpiderCreep2", errors);
        EXPECT_EQ(f.Float("speed", 7.f), 7.f);
        f.IntList("hourPosLoop");
        f.Int("damage");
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
    std::string saved = old ? old : "C";
    bool changed = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    JsonParse p = ParseJson("[1.5]");
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(p.ok);
    EXPECT_DOUBLE_EQ(p.root.items()[0].number(), 1.5);
    (void)changed;  // the check holds whether or not such a locale is installed here
}
