/*
 * Checks the service data at both ends: how the JSON files load, and what a device profile read
 * from them does in a running game. The loading tests work on a ServiceFiles copy, so the shipped
 * files are never edited. A test of a bad value first calls Replace, which breaks one value and
 * returns its line, then Load, whose errors must name that line. The last test needs no copy: it
 * starts a TestGame on the shipped data, sets one profile after another and asks for a review.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/services/ReviewManager.h"
#include "platform/services/Services.h"
#include "scene/GameData.h"
#include "scene/ServiceContent.h"
#include "support/TestGame.h"
#include "ui/UiManager.h"

namespace {

using namespace rg;
namespace fs = std::filesystem;

// RG_SOURCE_DIR is fixed at build time, so the data is found whatever folder the test is started
// from.
const fs::path kData = fs::path(RG_SOURCE_DIR) / "data";

// The services' three data files, copied into a folder of this test's own, one of them edited.
struct ServiceFiles {
    // Objects in one process share this path, because only the process id tells folders apart. One
    // must be gone before the next is made, or the second would wipe the first one's files.
    fs::path dir;
    ServiceFiles()
        : dir(fs::temp_directory_path() / ("railguard-service-data-" + std::to_string(::getpid()))) {
        // Clears what an earlier process with the same id may have left; fs::copy reports an
        // existing target as an error.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : {"services.json", "remote_config.json", "devices.json"})
            fs::copy(kData / f, dir / f);
    }
    ~ServiceFiles() { fs::remove_all(dir); }
    std::string Text(const std::string& file) const {
        std::ifstream in(dir / file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the first `from`; the line it was on.
    int Replace(const std::string& file, const std::string& from, const std::string& to) {
        // The whole file is held in memory, since the edit may change its length.
        std::string text = Text(file);
        const size_t at = text.find(from);
        // A text that is no longer in the shipped file fails the test here, instead of letting an
        // unedited copy load; 0 is no real line.
        if (at == std::string::npos) {
            ADD_FAILURE() << from << " is not in " << file;
            return 0;
        }
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(dir / file) << text;
        return 1 + static_cast<int>(
                       std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }
    // Loads into a GameData that is thrown away; only the errors matter to the caller.
    std::vector<std::string> Load() const {
        GameData data;
        std::vector<std::string> errors;
        LoadServiceContent(dir.string(), data, errors);
        return errors;
    }
};

}  // namespace

TEST(ServiceData, TheShippedFilesLoadWithADefaultAndAReasonForEveryKey) {
    ServiceFiles files;
    GameData data;
    std::vector<std::string> errors;
    LoadServiceContent(files.dir.string(), data, errors);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(data.services.remoteConfig.size(), static_cast<size_t>(kRemoteConfigKeyCount));
    for (const RemoteConfigDef& def : data.services.remoteConfig) {
        EXPECT_FALSE(def.reason.empty()) << RemoteConfigKeyName(def.key);
        // The same rule that refuses a default of -4 under a min of 0 in the next test.
        EXPECT_GE(def.defaultValue, def.min) << RemoteConfigKeyName(def.key);
    }
    EXPECT_EQ(data.services.devices.defaultName(), "phone");
    EXPECT_FALSE(data.services.noticeCalendar.inDayTimers.empty());
    EXPECT_EQ(data.services.applicationVersion, "1.0.0");
}

// Each bad value is refused with its file, line and field.
TEST(ServiceData, ABadValueIsNamedWithFileLineAndField) {
    // `field` must follow the line number directly, while `what` may stand anywhere in the
    // message. An empty `what` matches every message, leaving only the place to check.
    struct Case {
        const char *file, *from, *to, *field, *what;
    };
    // Indices count from 0, and the order of the keys is part of the format: a valid key in the
    // wrong slot is refused too, as in keys[4]. The edit of the empty reason moves the rest of the
    // old sentence into a field "x", so the file stays valid JSON and the reason is the value
    // refused.
    const Case cases[] = {
        {"remote_config.json", "\"key\": \"TimeBetween2Inter\"", "\"key\": \"TimeBetween2Innter\"",
         "keys[1].key", "\"TimeBetween2Innter\" is not a remote-configuration key"},
        {"remote_config.json", "\"key\": \"TimeBetween2OpenAds\"", "\"key\": \"TimeBetween2Inter\"",
         "keys[4].key", "entry 4 must be TimeBetween2OpenAds"},
        {"remote_config.json", "\"key\": \"ChangeGunCooldown\", \"default\": 30",
         "\"key\": \"ChangeGunCooldown\", \"default\": -4", "keys[19].default",
         "the default -4 is below the key's min 0"},
        {"remote_config.json", "\"reason\": \"Half a minute between gun changes",
         "\"reason\": \"\", \"x\": \"", "keys[19].reason", "say why the default is what it is"},
        {"devices.json", "\"video\": \"complete\"", "\"video\": \"maybe\"", "profiles.phone.ads.video",
         "\"maybe\" is not one of complete, fail, close"},
        {"devices.json", "\"interstitialFill\": 1,", "\"interstitialFill\": 2,",
         "profiles.phone.ads.interstitialFill", ""},
        {"devices.json", "\"default\": \"phone\"", "\"default\": \"fridge\"", "default",
         "no profile is named \"fridge\""},
        {"devices.json", "\"network\": \"ReachableViaLocalAreaNetwork\"", "\"network\": \"wifi\"",
         "profiles.phone.network", "is not one of NotReachable, ReachableViaCarrierDataNetwork"},
        {"services.json", "\"dayIndex\": 1", "\"dayIndex\": 0", "noticeCalendar[0].dayIndex", ""},
        {"services.json", "\"timer\": 4,", "\"timer\": \"4\",", "noticeCalendar[0].indayTimer[0].timer", ""},
    };
    // Each case edits a fresh copy, so one bad value never carries over into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ServiceFiles files;
        const int line = files.Replace(c.file, c.from, c.to);
        const std::vector<std::string> errors = files.Load();
        ASSERT_FALSE(errors.empty());
        const std::string expected =
            (files.dir / c.file).string() + ":" + std::to_string(line) + ": " + c.field;
        bool found = false;
        // rfind with position 0 tests whether the message starts with `expected`. One matching
        // message is enough, so further errors from the same edit do no harm.
        for (const std::string& e : errors)
            found |= e.rfind(expected, 0) == 0 && e.find(c.what) != std::string::npos;
        EXPECT_TRUE(found) << expected << " ... " << c.what << "\nbut got: " << errors.front();
    }
}

// The review sheet answers as the device does: the tablet's store sheet is unavailable, and without a
// network the request cannot reach the store. A failed request is logged by the error's name.
TEST(DeviceProfiles, TheReviewRequestEndsAsTheDeviceSays) {
    struct Case {
        const char* device;
        ReviewErrorCode request;
    };
    const Case cases[] = {{"phone", ReviewErrorCode::NoError},
                          {"tablet", ReviewErrorCode::ServiceUnavailable},
                          {"offline", ReviewErrorCode::NetworkUnreachable}};
    // A new game for each case starts the launch count afresh, so the 1 or 0 expected below
    // belongs to this device alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        rgtest::TestGame game({});
        const DeviceProfile* device = game.data().services.devices.Find(c.device);
        ASSERT_TRUE(device);
        Services::Of(game.world()).SetProfile(*device);
        // The profile must have reached the review service before ShowRate asks it.
        EXPECT_EQ(game.world().Static<ReviewProfile>().requestError, c.request);
        // Opened after the set-up, so the log holds only what the request writes.
        LogCapture log;
        UiManager::Instance()->ShowRate();
        // The request ends over frames, not inside ShowRate, so the game has to run before the
        // result is read.
        game.Step(3);
        EXPECT_EQ(log.Contains(ReviewErrorName(c.request)), c.request != ReviewErrorCode::NoError);
        EXPECT_EQ(game.world().Static<ReviewProfile>().launches,
                  c.request == ReviewErrorCode::NoError ? 1 : 0);
    }
}
