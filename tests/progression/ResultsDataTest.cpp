/*
 * Checks that the values for the results, the revival and the loading screen are read from the
 * data folder and that bad ones are refused. One test loads the repository's own folder and
 * expects no error. The other makes a single edit in a copy, loads it, and expects no data and a
 * message that gives the file, the line of the edit and the field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/DataLoader.h"
#include "support/DataCopy.h"

using namespace rg;
using rgtest::DataCopy;

TEST(ResultsData, TheShippedValuesLoad) {
    DataLoader::Result r = DataLoader::Load(std::string(RG_SOURCE_DIR) + "/data");
    // Each loader error becomes a failure of its own before the ASSERT below can end the test, so
    // a broken folder shows its reasons.
    for (const std::string& e : r.errors)
        ADD_FAILURE() << e;
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->results.winPopup.coinRates.size(), 5u);
    EXPECT_GE(r.data->results.revival.delayLoseTime, 1);
    EXPECT_GT(r.data->results.loading.fastFirstLoadingTime, 0);
}

TEST(ResultsData, EachMistakeIsRefusedWithFileLineAndField) {
    struct Case {
        const char* file;
        const char* find;
        const char* replace;
        const char* message;  // after "file:line: "
    } cases[] = {
        {"results.json", "[2, 3, 5, 3, 2]", "[2, 3, 5, 3]",
         "winPopup.coinRates: needs 5 rates, one for each fifth of the bar, got 4"},
        {"results.json", "[2, 3, 5, 3, 2]", "[2, 0, 5, 3, 2]",
         "winPopup.coinRates: every rate must be at least 1, got 0"},
        {"results.json", "\"triangleMoveDur\": 1.1", "\"triangleMoveDur\": 0",
         "winPopup.triangleMoveDur: expected a number of seconds above 0, got 0"},
        {"results.json", "\"delayLoseTime\": 5", "\"delayLoseTime\": 0",
         "revival.delayLoseTime: must be at least 1, got 0"},
        {"results.json", "\"leadIn\"", "\"leadin\"", "revival.leadin: unknown key"},
        {"loading.json", "\"barBeforeEnd\": 0.9", "\"barBeforeEnd\": 1.5",
         "barBeforeEnd: must be between 0 and 1, got 1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace);
        // A fresh copy for each case keeps the edits from adding up.
        DataCopy data;
        const int line = data.Replace(c.file, c.find, c.replace);
        DataLoader::Result r = DataLoader::Load(data.dir.string());
        EXPECT_FALSE(r.data) << "the folder is refused";
        const std::string expected = data.Path(c.file) + ":" + std::to_string(line) + ": " + c.message;
        // The whole message is searched for among all errors, so a further error beside the
        // expected one does not fail the case.
        EXPECT_NE(std::find(r.errors.begin(), r.errors.end(), expected), r.errors.end())
            << "expected: " << expected << "\n got: " << (r.errors.empty() ? "no error" : r.errors.front());
    }
}
