#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/FrontEndOptions.h"
#include "app/SimCommand.h"
#include "platform/log/Log.h"
#include "scene/DataLoader.h"

namespace {

using namespace rg;

const std::string kData = std::string(RG_SOURCE_DIR) + "/data";

// A folder of this test's own under the system's temporary folder.
struct Scratch {
    std::filesystem::path dir;
    explicit Scratch(const std::string& name)
        : dir(std::filesystem::temp_directory_path() /
              ("railguard-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~Scratch() { std::filesystem::remove_all(dir); }
    std::string File(const char* name) const { return (dir / name).string(); }
};

std::vector<std::string> EventNames(const std::string& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        names.push_back(nlohmann::json::parse(line)["event"].get<std::string>());
    return names;
}

}  // namespace

// One headless level writes its events to the analytics log in the order they happen, each under its
// exact name: the start, a spawn event for every turn of the level table in order, the last station and
// the win, with the version (1.0.0 gives 100) and the zero-padded level.
TEST(SimAnalytics, TheLogOfOneLevelListsItsEventsInOrderWithTheirNames) {
    Scratch scratch("sim-analytics");
    SimOptions options;
    options.dataDir = kData;
    options.levels = 1;
    options.seed = 3;
    options.analytics = scratch.File("analytics.jsonl");
    std::ostringstream out, err;
    Log::SetConsole(false);
    ASSERT_EQ(RunSim(options, out, err), 0) << out.str() << err.str();
    ASSERT_NE(out.str().find("level 1: won"), std::string::npos) << out.str();
    const std::vector<std::string> names = EventNames(options.analytics);
    ASSERT_FALSE(names.empty());

    const std::regex known(
        "LEVEL_(PLAY|WIN|LOSE|CP_WIN|START_AI)_100_001|LEVEL_P_100_001_CP_[0-9]+_[0-9]+_[0-9]+|"
        "LEVEL_(LEVELUP|ABILITY|START_ABILITY|CP_ABILITY|CP_GUN|START_GUN)_100_001_[0-9]+|LEVEL_CP_100_001[0-"
        "9]+|"
        "LV_NEXT_100_001_[0-9]+|TUTORIAL_(START|COMPLETE)_100|TUTORIAL_STEP_1_100|"
        "AD_(VIDEO_SHOW|VIDEO_REWARD|INTERSTITIAL_LOAD|INTERSTITIAL_SHOW|BANNER_SHOW)|LOADING_(START|END)|"
        "ad_impression");
    for (const std::string& n : names)
        EXPECT_TRUE(std::regex_match(n, known)) << n;

    DataLoader::Result data = DataLoader::Load(kData);
    ASSERT_TRUE(data.data);
    std::vector<std::string> turns;
    const LevelData& table = data.data->levelData;
    const auto checkpoints = table.checkpointStations(table.levels[1]);
    for (size_t cp = 0; cp < checkpoints.size(); ++cp)
        for (size_t w = 0; w < checkpoints[cp].waves.size(); ++w)
            for (size_t t = 0; t < table.waves(checkpoints[cp])[w].turns.size(); ++t)
                turns.push_back("LEVEL_P_100_001_CP_" + std::to_string(cp + 1) + "_" + std::to_string(w + 1) +
                                "_" + std::to_string(t + 1));
    std::vector<std::string> spawns;
    for (const std::string& n : names)
        if (n.rfind("LEVEL_P_", 0) == 0) spawns.push_back(n);
    EXPECT_EQ(spawns, turns);

    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    const auto play = at("LEVEL_PLAY_100_001"), lastStation = at("LEVEL_CP_WIN_100_001"),
               win = at("LEVEL_WIN_100_001"), lastTurn = at(turns.back());
    for (std::ptrdiff_t i = 0; i < play; ++i)  // only the start-up's own events come before the level's first
        EXPECT_TRUE(names[static_cast<size_t>(i)].rfind("AD_", 0) == 0 ||
                    names[static_cast<size_t>(i)].rfind("LOADING_", 0) == 0)
            << names[static_cast<size_t>(i)];
    // The app's first load comes first: it starts, ends, and then the level is played.
    EXPECT_LT(at("LOADING_START"), at("LOADING_END"));
    EXPECT_LT(at("LOADING_END"), play);
    EXPECT_LT(play, at(turns.front()));
    EXPECT_LT(lastTurn, lastStation);
    EXPECT_LT(lastStation, win);
    EXPECT_LT(win, static_cast<std::ptrdiff_t>(names.size()));
}

// With no rewarded video ever loading, the bot asks, waits, reads the notice, closes it and plays on; the
// report counts every notice closed.
TEST(SimAds, EveryVideoFailsAndTheBotClosesEachNotice) {
    SimOptions options;
    options.dataDir = kData;
    options.levels = 3;
    options.seed = 3;
    options.ads = "fail";
    options.json = true;
    std::ostringstream out, err;
    Log::SetConsole(false);
    const int code = RunSim(options, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    const nlohmann::json report = nlohmann::json::parse(out.str());
    const nlohmann::json& ads = report["ads"];
    EXPECT_GT(ads["videosAsked"].get<int>(), 0);
    EXPECT_EQ(ads["rewardsGranted"].get<int>(), 0);
    EXPECT_EQ(ads["noticesShown"].get<int>(), ads["videosAsked"].get<int>());
    EXPECT_EQ(ads["noticesClosed"].get<int>(), ads["noticesShown"].get<int>());
    EXPECT_EQ(report["summary"]["levels"].get<int>(), 3);
    EXPECT_FALSE(report["summary"]["stalled"].get<bool>());

    // Ads off: the same asks are granted at once and no notice is ever shown.
    options.ads = "none";
    std::ostringstream off;
    EXPECT_EQ(RunSim(options, off, err), 0);
    const nlohmann::json offAds = nlohmann::json::parse(off.str())["ads"];
    EXPECT_EQ(offAds["rewardsGranted"].get<int>(), offAds["videosAsked"].get<int>());
    EXPECT_EQ(offAds["noticesShown"].get<int>(), 0);
    EXPECT_EQ(offAds["interstitialsShown"].get<int>(), 0);
}

TEST(SimAds, AnUnknownDeviceIsRefusedWithTheKnownOnes) {
    SimOptions options;
    options.dataDir = kData;
    options.device = "toaster";
    std::ostringstream out, err;
    EXPECT_EQ(RunSim(options, out, err), 1);
    EXPECT_NE(err.str().find("no device profile \"toaster\" in devices.json (known: "), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("phone"), std::string::npos);
}

// sim --wav records what the mixer played through the whole run: a complete WAV file as long as the run's
// real time, with the level's sounds in it.
TEST(SimRecording, TheRunIsWrittenAsAWavFileAsLongAsTheRun) {
    Scratch scratch("sim-wav");
    SimOptions options;
    options.dataDir = kData;
    options.levels = 1;
    options.seed = 3;
    options.json = true;
    options.wav = scratch.File("run.wav");
    std::ostringstream out, err;
    Log::SetConsole(false);
    ASSERT_EQ(RunSim(options, out, err), 0) << err.str();
    const double seconds = nlohmann::json::parse(out.str())["summary"]["seconds"].get<double>();
    std::ifstream in(options.wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    const double recorded = static_cast<double>(bytes.size() - 44) / 2 / 44100;
    EXPECT_GE(recorded, seconds) << "real time includes the time the game stood still";
    EXPECT_LT(recorded, seconds + 30);
    int loud = 0;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        loud += std::abs(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                              static_cast<uint8_t>(bytes[i + 1]) << 8)) > 1000;
    EXPECT_GT(loud, 44100) << "at least a second's worth of clearly heard samples";
}
