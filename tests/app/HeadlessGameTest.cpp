// How the front ends set the game up: where they find the data, which save they touch and when, what
// they say when progress cannot be saved, and the sizes and files they refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/DataFolder.h"
#include "app/FrontEndOptions.h"
#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/SaveFailureNotice.h"
#include "app/SimCommand.h"
#include "core/SaveKeyName.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/Popup.h"
#include "ui/UiManager.h"

using namespace rg;
using rgtest::TempDir;
namespace fs = std::filesystem;

namespace {

// Tests that open a real session read the game's own data from the source tree, so a change to the
// shipped data can change what they see.
const std::string kData = std::string(RG_SOURCE_DIR) + "/data";

// Reads in binary, so two snapshots of a save can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A save on disk as the game leaves it: level 2 reached, some coins.
std::string MakeSave(const TempDir& dir) {
    const std::string path = dir.File("save.db");
    std::string error;
    auto store = SqliteStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    // Level 2 is the mark the tests look for afterwards: a save that was emptied reads as -1, and
    // one that a shot wrote to could read as 3.
    store->SetInt(SaveKeyName::CurrentLevel, 2);
    store->SetInt(SaveKeyName::CurrentCoin, 10);
    store->SetInt(SaveKeyName::TutorialShowed, 1);
    return path;
}

// -1 stands both for a key that is not there and for a save that cannot be read; the second also
// fails the test with the store's error.
int StoredInt(const std::string& path, const char* key) {
    std::string error;
    auto copy = SqliteStore::ReadCopy(path, error);
    EXPECT_TRUE(copy) << error;
    return copy ? copy->GetInt(key, -1) : -1;
}

// An in-memory store whose writes fail while `failing` holds, as a full disk's would.
class FlakyStore : public MemoryStore {
public:
    // A test flips this between writes to begin and end a spell of failures.
    bool failing = false;
    bool SetInt(const std::string& key, int value) override {
        // The value is kept even while `failing` holds, so the game goes on reading what it wrote
        // and only the reported outcome differs.
        MemoryStore::SetInt(key, value);
        return Result(key);
    }
    bool SetString(const std::string& key, const std::string& value) override {
        MemoryStore::SetString(key, value);
        return Result(key);
    }

private:
    // The key goes into the message, which lets a test see which write failed last. A write that
    // works reports success, and that is how a spell of failures comes to an end.
    bool Result(const std::string& key) {
        return failing ? Fail("settings store test.db: cannot write " + key + ": the disk is full")
                       : Succeeded();
    }
};

// Silences the console for one scope. The destructor also runs when an ASSERT leaves the test
// early, so later tests get their output back; it switches the console on whatever it was before,
// so an inner scope would end the quiet of an outer one.
struct QuietLog {
    QuietLog() { Log::SetConsole(false); }
    ~QuietLog() { Log::SetConsole(true); }
};

}  // namespace

// `sim` plays on the save it is given (emptied first with --fresh), `shot` on a copy it never writes back,
// and neither touches the save before the data folder has been found good.
TEST(HeadlessGame, EachCommandTouchesTheSaveOnlyAsItSays) {
    struct Case {
        const char* name;
        std::function<void(HeadlessGame::Setup&)> setup;
        bool opens;
        // Null in the case that opens nothing. That is harmless because the loop asserts that
        // `opens` matches before it calls this.
        std::function<void(GameSession&)> play;  // what the command does with the session
        // -1 means the session found no such key, that is, an empty save. Not looked at when the
        // session does not open.
        int levelInSession;                      // CurrentLevel as the session reads it at start
        bool fileChanges;
    };
    // Long enough for a session that may write to do so: the two `sim` cases expect other bytes in
    // the file after these 300 steps.
    auto playSeconds = [](GameSession& game) {
        game.Start();
        for (int i = 0; i < 300; ++i)
            game.Step(GameSession::kFixedFrame);
    };
    const Case cases[] = {
        {"sim --fresh --save with a bad data folder: the save is left as it was",
         [](HeadlessGame::Setup& s) {
             // With `writesSave` and `fresh` both set, a save opened before the data folder is
             // checked would already be emptied when the error comes.
             s.dataDir = "/nonexistent/railguard-data";
             s.writesSave = true;
             s.fresh = true;
         },
         false, nullptr, 0, false},
        {"shot --level 3 --save: level 3 on a copy, the file never written",
         [](HeadlessGame::Setup& s) {
             // The save says 2 and the command asks for 3: the session must read 3 while the file
             // still holds 2.
             s.command = "shot";
             s.level = 3;
         },
         true, playSeconds, 3, false},
        {"sim --fresh --save: starts from an empty save and writes to it",
         [](HeadlessGame::Setup& s) {
             // The session reads -1 rather than the 2 stored by MakeSave, which shows that the
             // emptying happens before the game reads its progress.
             s.writesSave = true;
             s.fresh = true;
         },
         true, playSeconds, -1, true},
        {"sim --save: plays from the save and writes to it",
         [](HeadlessGame::Setup& s) { s.writesSave = true; }, true, playSeconds, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietLog quiet;
        // Each case gets its own folder and save, so what one case writes cannot show up in the
        // next.
        TempDir dir;
        const std::string save = MakeSave(dir);
        const std::string before = Bytes(save);
        HeadlessGame::Setup setup;
        setup.dataDir = kData;
        setup.save = save;
        c.setup(setup);
        std::ostringstream err;
        std::unique_ptr<GameSession> game = HeadlessGame::Open(setup, err);
        ASSERT_EQ(game != nullptr, c.opens) << err.str();
        if (game) {
            EXPECT_EQ(game->world().store().GetInt(SaveKeyName::CurrentLevel, -1), c.levelInSession);
            c.play(*game);
            // Ends the session first, so the comparison below sees the file as the command leaves
            // it, including whatever is written on the way out.
            game.reset();
        } else {
            EXPECT_NE(err.str().find("/nonexistent/railguard-data"), std::string::npos) << err.str();
        }
        if (c.fileChanges) {
            EXPECT_NE(Bytes(save), before);
        } else {
            EXPECT_EQ(Bytes(save), before);
            EXPECT_EQ(StoredInt(save, SaveKeyName::CurrentLevel), 2);
        }
        // In SQLite's write-ahead mode, changes can sit in the "-wal" file beside the save. A
        // filled one left behind would mean that comparing save.db alone says too little.
        EXPECT_FALSE(fs::exists(save + "-wal") && fs::file_size(save + "-wal") > 0);
    }
}

// The data folder is good here, so the missing save is the one reason to fail. The last check
// matters because SQLite by default creates a database that it is asked to open and does not find.
TEST(HeadlessGame, AMissingSaveForAShotIsAnErrorAndNoFileIsMade) {
    TempDir dir;
    HeadlessGame::Setup setup;
    setup.command = "shot";
    setup.dataDir = kData;
    setup.save = dir.File("none.db");
    std::ostringstream err;
    EXPECT_EQ(HeadlessGame::Open(setup, err), nullptr);
    EXPECT_NE(err.str().find("shot: cannot open the save " + setup.save), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(setup.save));
}

// A run whose progress could not be saved does not end as a success: the error is named.
TEST(Sim, ProgressThatCouldNotBeSavedEndsTheRunWithItsError) {
    QuietLog quiet;
    HeadlessGame::Setup setup;
    setup.dataDir = kData;
    std::ostringstream setupErr;
    std::unique_ptr<GameSession> game = HeadlessGame::Open(setup, setupErr);
    ASSERT_TRUE(game) << setupErr.str();
    // The store is swapped after Open, so the setup runs on a working store and the failures begin
    // with the run itself.
    auto store = std::make_unique<FlakyStore>();
    store->failing = true;
    game->world().SetStore(std::move(store));
    SimOptions options;
    options.dataDir = kData;
    std::ostringstream out, err;
    // Code 3 rather than 0, although the level was played: the report goes to `out` as usual, and
    // the error with its last cause goes to `err`.
    EXPECT_EQ(PlaySim(*game, options, out, err), 3);
    EXPECT_NE(out.str().find("level 1: "), std::string::npos) << "the report is still printed";
    EXPECT_NE(err.str().find("sim: progress could not be saved ("), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("the last: settings store test.db: cannot write"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("the disk is full"), std::string::npos) << err.str();
}

// In the window: the confirm popup says so once each time writes start failing, and waits while the
// popup is busy with another question.
TEST(SaveFailureNotice, ThePopupSaysProgressCouldNotBeSavedOncePerSpellOfFailures) {
    // The world owns the store; this plain pointer is kept so the test can make it fail later, and
    // is good as long as `game` holds that store. The swap is done in `beforeBuild`, before the
    // game is built on it.
    FlakyStore* store = nullptr;
    rgtest::TestGame game({.beforeBuild = [&store](World& w) {
        auto s = std::make_unique<FlakyStore>();
        store = s.get();
        w.SetStore(std::move(s));
    }});
    game.Step();
    Popup& popup = *UiManager::Instance()->confirmPopup;
    SaveFailureNotice notice;
    // One frame as the window runs it: the game steps first, then the notice looks at the store,
    // so a failed write is told in the same frame.
    auto frame = [&] {
        game.Step();
        notice.Check(game.world());
    };

    frame();
    EXPECT_FALSE(popup.gameObject().activeSelf()) << "nothing failed yet";
    store->failing = true;
    store->SetInt(SaveKeyName::CurrentCoin, 5);
    frame();
    ASSERT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.titleText->text(), SaveFailureNotice::kTitle);
    EXPECT_EQ(popup.contentText->text(),
              std::string(SaveFailureNotice::kText) +
                  "settings store test.db: cannot write CurrentCoin: the disk is full");

    // Closing the popup does not end the spell. The write of 6 fails like the write of 5 did, and
    // the notice must stay quiet.
    popup.Close();
    store->SetInt(SaveKeyName::CurrentCoin, 6);
    frame();
    EXPECT_FALSE(popup.gameObject().activeSelf()) << "the same spell of failures is told once";

    store->failing = false;
    // A write that succeeds ends the spell; clearing `failing` alone tells the store nothing. The
    // frame after it lets the notice see the good state before the next failure.
    store->SetInt(SaveKeyName::CurrentCoin, 7);
    frame();
    // The popup is taken before the new spell starts, so the notice has to hold back instead of
    // replacing the question.
    popup.ShowConfirmToClose("布告", "another question", "好");
    store->failing = true;
    store->SetInt(SaveKeyName::CurrentCoin, 8);
    frame();
    EXPECT_EQ(popup.contentText->text(), "another question") << "waits for the popup";
    // No further write fails after this. The notice has to remember the failure it held back and
    // show it once the popup is free.
    popup.Close();
    frame();
    ASSERT_TRUE(popup.gameObject().activeSelf()) << "a new spell is told";
    EXPECT_NE(popup.contentText->text().find("cannot write CurrentCoin"), std::string::npos);
}

TEST(DataFolder, LooksNextToTheExecutableThenInTheShareFolderThenHereAndSaysWhereItLooked) {
    const std::vector<std::string> tried = DataFolder::Candidates();
    // At least three and not exactly three: the first two places and the last are fixed, and
    // others may stand between them.
    ASSERT_GE(tried.size(), 3u);
    // On Linux this link names the running program. For one in /opt/game/bin the first two places
    // are /opt/game/bin/data and /opt/game/share/railguard/data.
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(tried[0], (exe / "data").lexically_normal().string());
    EXPECT_EQ(tried[1], (exe.parent_path() / "share" / "railguard" / "data").lexically_normal().string());
    EXPECT_EQ(tried.back(), (fs::current_path() / "data").lexically_normal().string());
    const std::string message = DataFolder::NotFoundMessage();
    for (const std::string& dir : tried)
        EXPECT_NE(message.find("\n  " + dir), std::string::npos) << message;
    EXPECT_NE(message.find("--data DIR"), std::string::npos) << message;
}

// Two limits are at work, one on the side and one on the area. 16384x4096 is 67108864 pixels and
// passes either way round, while 16384x4097 is refused although neither side is over 16384.
TEST(CommandLine, ImageSizesTheRendererCannotMakeAreRefused) {
    struct Case {
        Vec2 size;
        bool ok;
    };
    const Case cases[] = {{{1920, 1080}, true},   {{16384, 4096}, true}, {{4096, 16384}, true},
                          {{16385, 100}, false},  {{100, 16385}, false}, {{16384, 4097}, false},
                          {{30000, 30000}, false}};
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(CheckImageSize(c.size, why), c.ok) << c.size.x << "x" << c.size.y;
        if (!c.ok) {
            EXPECT_NE(why.find("at most 16384 pixels a side"), std::string::npos) << why;
        }
    }
    std::string why;
    CheckImageSize({30000, 30000}, why);
    // Position 0: the message opens with the size that was asked for, written as whole numbers.
    EXPECT_EQ(why.find("cannot make a 30000x30000 image"), 0u) << why;
}

// `sim --log FILE` is the game's log in a file.
TEST(GameLog, AFileGetsTheLinesFromMessagesUpAndABadPathIsNamed) {
    TempDir dir;
    const std::string path = dir.File("run.log");
    std::string error;
    ASSERT_TRUE(Log::SetFile(path, error)) << error;
    Log::Message("Level {} starts", 1);
    Log::Warning("a warning");
    // Closing comes before the file is read, so the lines are in it, and before the third message,
    // which must not reach it.
    Log::CloseFile();
    Log::Message("after closing");
    const std::string text = Bytes(path);
    EXPECT_NE(text.find("Level 1 starts"), std::string::npos) << text;
    EXPECT_NE(text.find("a warning"), std::string::npos) << text;
    EXPECT_EQ(text.find("after closing"), std::string::npos) << text;
    // A folder exists but cannot be opened as a file to write, so this fails whatever rights the
    // test runs with.
    EXPECT_FALSE(Log::SetFile(dir.path().string(), error)) << "a folder";
    EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
}
