// Recordings of a session and their replay: the file keeps everything bit for bit, a damaged one is
// refused with its line, a headless session replays to the same states, a replay that goes another way
// is caught, and a recording made on other data is not played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "app/ReplayCommand.h"
#include "app/ReplayPlayer.h"
#include "platform/random/Random.h"
#include "support/TempDir.h"

using namespace rg;
using rgtest::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(RG_SOURCE_DIR) + "/data";

// Sets only what a pointer event uses; the other members keep their defaults.
Recording::Event PointerAt(int64_t frame, PointerEvent::Type type, int id, Vec2 at) {
    Recording::Event e;
    e.frame = frame;
    e.kind = Recording::Event::Kind::Pointer;
    e.pointer = PointerEvent{type, id, at};
    return e;
}

// A recording whose values are hard to keep in a text file: quotes, a name with spaces, a line
// break, UTF-8 bytes, an empty string, and a seed too large for a signed 64-bit number.
Recording Sample() {
    Recording r;
    r.gameVersion = "9.8.7";
    r.seed = 0xfeedfacecafebeefull;
    r.device = "a \"quoted\" phone";
    r.playerClosesAds = true;
    r.dataChecksum = "0123456789abcdef";
    r.screen = {2340, 1080};
    r.wallMicros = 1'798'000'000'123'456;
    r.utcOffsetSeconds = -18000;
    r.save["currentLevel"] = 12;
    r.save["name with spaces"] = std::string("line\nbreak and \xe4\xbd\xa0\xe5\xa5\xbd");
    r.save["empty"] = std::string();
    // Frames count from 3, so the 200 steps end at frame 202, where the last event and the last
    // digest stand.
    r.firstFrame = 3;
    // Runs of equal steps broken by events, digests and a step of another length.
    for (int i = 0; i < 200; ++i)
        r.steps.push_back(i == 77 ? 0.0171234567f : 1.0f / 60.0f);
    r.events.push_back(PointerAt(3, PointerEvent::Type::Down, 1, {100.125f, 0.1f}));
    // Printed with the usual six digits, 101.3333333 would become 101.333 and read back as another
    // float, so these positions show whether enough digits are written.
    r.events.push_back(PointerAt(3, PointerEvent::Type::Drag, 1, {101.3333333f, 2.7182818f}));
    r.events.push_back(PointerAt(40, PointerEvent::Type::Up, 1, {-5.5f, 1e-7f}));
    Recording::Event key;
    key.frame = 50;
    key.kind = Recording::Event::Kind::Key;
    key.key = KeyEvent{"Escape", true};
    r.events.push_back(key);
    Recording::Event closed;
    // The same frame as the key before it: the file has to keep the order of events within a
    // frame, not just their frame numbers.
    closed.frame = 50;
    closed.kind = Recording::Event::Kind::AdClosed;
    r.events.push_back(closed);
    Recording::Event pause;
    pause.frame = 90;
    pause.kind = Recording::Event::Kind::AppPause;
    pause.paused = true;
    r.events.push_back(pause);
    Recording::Event resize;
    resize.frame = 202;
    resize.kind = Recording::Event::Kind::Resize;
    resize.size = {1333, 777};
    r.events.push_back(resize);
    // The second and third digests have their top bit set, so reading them as signed numbers would
    // not do.
    r.digests = {{62, 0x1ull}, {122, 0xffffffffffffffffull}, {202, 0x8000000000000000ull}};
    return r;
}

// Compares only the member that the kind uses, and compares floats exactly, without a tolerance.
// Different kinds have already failed when the switch is reached, which then goes by `a`.
void ExpectSameEvent(const Recording::Event& a, const Recording::Event& b) {
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.kind, b.kind);
    switch (a.kind) {
        case Recording::Event::Kind::Pointer:
            EXPECT_EQ(a.pointer.type, b.pointer.type);
            EXPECT_EQ(a.pointer.pointerId, b.pointer.pointerId);
            EXPECT_EQ(a.pointer.position.x, b.pointer.position.x);
            EXPECT_EQ(a.pointer.position.y, b.pointer.position.y);
            break;
        case Recording::Event::Kind::Key:
            EXPECT_EQ(a.key.key, b.key.key);
            EXPECT_EQ(a.key.down, b.key.down);
            break;
        case Recording::Event::Kind::AppPause:
            EXPECT_EQ(a.paused, b.paused);
            break;
        case Recording::Event::Kind::Resize:
            EXPECT_EQ(a.size.x, b.size.x);
            EXPECT_EQ(a.size.y, b.size.y);
            break;
        case Recording::Event::Kind::AdClosed:
            break;
    }
}

void WriteText(const std::string& path, const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the caller reads it.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(RecordingFile, ReadsBackEveryFieldBitForBit) {
    TempDir dir;
    const Recording r = Sample();
    std::string error;
    ASSERT_TRUE(r.Write(dir.File("a.replay"), error)) << error;
    Recording back;
    ASSERT_TRUE(Recording::Read(dir.File("a.replay"), back, error)) << error;

    EXPECT_EQ(back.gameVersion, r.gameVersion);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.device, r.device);
    EXPECT_EQ(back.playerClosesAds, r.playerClosesAds);
    EXPECT_EQ(back.dataChecksum, r.dataChecksum);
    EXPECT_EQ(back.screen.x, r.screen.x);
    EXPECT_EQ(back.wallMicros, r.wallMicros);
    EXPECT_EQ(back.utcOffsetSeconds, r.utcOffsetSeconds);
    // Compares types as well as values: an integer that came back as a string would fail.
    EXPECT_EQ(back.save, r.save);
    EXPECT_EQ(back.firstFrame, r.firstFrame);
    EXPECT_EQ(back.steps, r.steps);  // float for float: the replay must step exactly as the window did
    EXPECT_EQ(back.digests, r.digests);
    // Stops the test on different counts, because the loop indexes both lists by the length of
    // one.
    ASSERT_EQ(back.events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameEvent(back.events[i], r.events[i]);
    }
}

// Takes the lines of a good file, damages one thing per case, and expects Read to fail with the
// file's path and the fitting message.
TEST(RecordingFile, RefusesADamagedFileNamingTheLine) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(Sample().Write(dir.File("good.replay"), error));
    std::ifstream in(dir.File("good.replay"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    auto join = [](const std::vector<std::string>& ls) {
        std::string s;
        for (const std::string& l : ls)
            s += l + "\n";
        return s;
    };
    // Gives the index of the first line that begins with `prefix`, counted from 0, while the
    // messages count from 1. If there is none the test fails, and 0 is returned so the cases can
    // still index `lines`.
    auto lineOf = [&](const std::string& prefix) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return i;
        ADD_FAILURE() << "no line " << prefix;
        return size_t{0};
    };
    struct Case {
        const char* what;
        // Builds the damaged text when its case is run. The cases work on a copy of `lines`, so
        // one damage does not carry over into the next.
        std::function<std::string()> text;
        // Part of the message. Where it begins with a colon and a number, it pins the line that
        // Read must blame.
        std::string expected;
    };
    const size_t up = lineOf("p 40 U");
    const size_t dt = lineOf("dt ");
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }, ":0: empty"},
        {"another program's file", [] { return std::string("PNG\n"); }, ":1: not a railguard recording"},
        {"a later format", [] { return std::string("railguard-replay 99\n"); },
         ":1: a recording of format 99; this build reads format 1"},
        {"cut short",
         [&] {
             // Drops the closing "end" line. Everything before it is still well formed, so its
             // absence alone must give the cut away.
             return join({lines.begin(), lines.end() - 1});
         },
         "ends early"},
        {"events out of order",
         [&] {
             auto ls = lines;
             ls.insert(ls.begin() + static_cast<long>(up + 1), "p 4 D 1 0 0");
             return join(ls);
         },
         ":" + std::to_string(up + 2) + ": a \"p\" line that cannot be read"},
        {"a step of minus one second",
         [&] {
             auto ls = lines;
             // Replaces the line instead of adding one, so the number to expect is simply its
             // index plus one.
             ls[dt] = "dt -1 3";
             return join(ls);
         },
         ":" + std::to_string(dt + 1) + ": a \"dt\" line"},
        {"a digest that is not hexadecimal",
         [&] {
             auto ls = lines;
             // Begins with valid digits, so a reader that stops at the first bad character and
             // takes 12 would let it pass.
             ls[lineOf("h ")] = "h 62 12zz";
             return join(ls);
         },
         "a \"h\" line that cannot be read"},
        {"more steps than a day of play",
         [] { return std::string("railguard-replay 1\nstart 0\ndt 0 5184000\ndt 0 1\nend 5184001\n"); },
         ":4: a \"dt\" line"},
        {"no data checksum",
         [&] {
             auto ls = lines;
             // No line number is expected here, since what is wrong is a line that is not there.
             ls.erase(ls.begin() + static_cast<long>(lineOf("data ")));
             return join(ls);
         },
         "no \"game\" or no \"data\" line"},
        {"an event after the last step",
         [&] {
             auto ls = lines;
             // The event line reads well by itself. Only the "end" line shows that the steps stop
             // at frame 202, long before 999, so that is the line blamed.
             ls.insert(ls.end() - 1, "c 999");
             return join(ls);
         },
         "a \"end\" line that cannot be read"},
        {"an unknown line",
         [&] {
             auto ls = lines;
             // Inserted at index 2, which makes it the third line of the file.
             ls.insert(ls.begin() + 2, "joystick 1 2");
             return join(ls);
         },
         ":3: unknown line \"joystick\""},
        {"an unfinished quoted key",
         [&] {
             auto ls = lines;
             // The quote is opened and not closed, so the 12 belongs to the name and no value is
             // left.
             ls[lineOf("save i")] = "save i \"currentLevel 12";
             return join(ls);
         },
         "a \"save\" line that cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("bad.replay");
        WriteText(path, c.text());
        Recording r;
        // Every case uses the same path, so a message left from the case before could otherwise
        // pass the check for it.
        error.clear();
        EXPECT_FALSE(Recording::Read(path, r, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(DataChecksum, FollowsEveryByteAndName) {
    TempDir dir;
    fs::create_directories(dir.path() / "a" / "sub");
    WriteText(dir.File("a/one.json"), "{\"hp\": 1000}");
    WriteText(dir.File("a/sub/two.csv"), "1,2,3\n");
    const std::string before = DataChecksum(dir.File("a"));
    EXPECT_EQ(before.size(), 16u);

    // The copy lies in a folder of another name: names inside the folder count, the place of the
    // folder does not.
    fs::copy(dir.File("a"), dir.File("b"), fs::copy_options::recursive);
    EXPECT_EQ(DataChecksum(dir.File("b")), before) << "the same files elsewhere";

    // The text keeps its length, so a checksum of names and sizes alone would miss this.
    WriteText(dir.File("b/one.json"), "{\"hp\": 1001}");
    EXPECT_NE(DataChecksum(dir.File("b")), before) << "one digit changed";
    // The text is put back first, so the rename is the only difference left to find.
    WriteText(dir.File("b/one.json"), "{\"hp\": 1000}");
    fs::rename(dir.File("b/sub/two.csv"), dir.File("b/sub/three.csv"));
    EXPECT_NE(DataChecksum(dir.File("b")), before) << "a file renamed";
    fs::rename(dir.File("b/sub/three.csv"), dir.File("b/sub/two.csv"));
    // An empty file adds a name and no bytes, so a checksum over contents alone would stay the
    // same.
    WriteText(dir.File("b/extra.txt"), "");
    EXPECT_NE(DataChecksum(dir.File("b")), before) << "an empty file added";
}

namespace {

// A session as the window runs it: a bot's pointer events, uneven real-time steps, now and then a pause
// key; recorded by a Recorder.
struct RecordedSession {
    Recording recording;
    // Taken from the live game after its last step, for comparison with the state the replay ends
    // in.
    uint64_t finalDigest = 0;
};

// Keeps the order the Recorder needs: Begin before the game starts, Started right after, then
// BeforeStep and AfterStep around each step with the very length that the step gets. If no session
// can be made, the recording comes back empty.
RecordedSession RecordBotSession(int frames) {
    GameSession::Options options;
    options.dataDir = kData;
    options.seed = 7;
    options.screenSize = {1280, 720};
    std::vector<std::string> errors;
    std::unique_ptr<GameSession> game = GameSession::Create(std::move(options), errors);
    EXPECT_TRUE(game) << (errors.empty() ? "" : errors[0]);
    RecordedSession out;
    if (!game) return out;
    Recorder recorder;
    // The 7 has to match `options.seed` above; `options` has been moved into the session by now
    // and can no longer be asked.
    recorder.Begin(*game, kData, 7, "", false);
    game->Start();
    recorder.Started();
    BotPlayer bot(BotPlayer::Kind::Leaver, 11);
    bot.SetLeaveChancePerSecond(0.2);
    // A generator of its own with a fixed start, so the step lengths are uneven but the same on
    // every run, and drawing them does not use up the game's random numbers.
    Random jitter(3);
    for (int i = 0; i < frames; ++i) {
        bot.Think(game->world());
        // Gives 14 to 19.99 ms. A remainder of 250, for instance, adds 2.5 to 14, and the step is
        // 0.0165 seconds.
        const float dt = (14.0f + static_cast<float>(jitter.NextU32() % 600) / 100.0f) / 1000.0f;
        recorder.BeforeStep(dt);
        game->Step(dt);
        recorder.AfterStep();
    }
    recorder.Mark();
    out.recording = recorder.recording();
    // The digest has to be taken here, because the session ends when the function returns.
    out.finalDigest = StateDigest(game->world());
    return out;
}

}  // namespace

TEST(Replay, PlaysARecordedSessionToTheSameStatesAndCatchesADifferentOne) {
    const RecordedSession session = RecordBotSession(1500);
    ASSERT_FALSE(session.recording.steps.empty());
    ASSERT_GT(session.recording.events.size(), 10u) << "the bot should have touched the screen";
    TempDir dir;
    std::string error;
    ASSERT_TRUE(session.recording.Write(dir.File("s.replay"), error)) << error;
    // The replay plays what was read back from the file and not the recording in memory, so a loss
    // in writing or reading shows up as a replay that parts from it.
    Recording read;
    ASSERT_TRUE(Recording::Read(dir.File("s.replay"), read, error)) << error;

    {
        // The braces end this session before the second one is opened below.
        std::ostringstream err;
        std::unique_ptr<GameSession> game = ReplayPlayer::Open(read, kData, err);
        ASSERT_TRUE(game) << err.str();
        const ReplayPlayer::Result result = ReplayPlayer::Play(*game, read);
        EXPECT_EQ(result.divergedAt, -1);
        EXPECT_EQ(result.frames, 1500);
        // At least one comparison per full interval. Without this check, a replay that compared
        // nothing would also report no difference.
        EXPECT_GE(result.digestsCompared, 1500 / Recorder::kDigestFrames);
        EXPECT_EQ(result.finalDigest, session.finalDigest);
    }

    // The first drag of the aim a little lower: the replay notices where it parts from the recording.
    Recording moved = read;
    int64_t changedAt = -1;
    for (Recording::Event& e : moved.events)
        if (e.kind == Recording::Event::Kind::Pointer && e.pointer.type == PointerEvent::Type::Drag) {
            // Only the first drag changes. The seed, the save and the step lengths stay as
            // recorded, so any difference found comes from this one touch.
            e.pointer.position.y -= 60;
            changedAt = e.frame;
            break;
        }
    ASSERT_GE(changedAt, 0) << "the bot never aimed";
    std::ostringstream err;
    std::unique_ptr<GameSession> game = ReplayPlayer::Open(moved, kData, err);
    ASSERT_TRUE(game) << err.str();
    const ReplayPlayer::Result result = ReplayPlayer::Play(*game, moved);
    // The states cannot part before the changed event. After it, the difference is seen at a
    // digest and not at once, so the frame reported may lie later; the bound allows two intervals.
    EXPECT_GE(result.divergedAt, changedAt);
    EXPECT_LT(result.divergedAt, changedAt + 2 * Recorder::kDigestFrames) << "caught at the next digest";
}

TEST(Replay, ARecordingOfOtherDataOrAnotherBuildIsNotPlayed) {
    TempDir dir;
    RecordedSession session = RecordBotSession(120);
    const std::string file = dir.File("s.replay");
    fs::copy(kData, dir.File("data"), fs::copy_options::recursive);
    // A line break at the end of a JSON file changes the checksum but not what is read from it.
    // That is why the forced replay on this folder can still match frame for frame.
    std::ofstream(dir.File("data/trains.json"), std::ios::app) << "\n";
    std::string error;

    struct Case {
        const char* what;
        std::string dataDir;
        std::string version;
        bool force;
        // 0 when the replay ran and matched, 5 when it was refused before playing.
        int code;
        // Pieces that must all appear. They are looked for in both streams together, so a case
        // does not say which stream carries which.
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"the same", kData, GameVersion(), false, 0, {"the same as the recording frame for frame"}},
        {"one data file changed",
         dir.File("data"),
         GameVersion(),
         false,
         5,
         {"is not the one", "was recorded with", "not played"}},
        {"another build",
         kData,
         "0.0.1-old",
         false,
         5,
         {"was recorded by railguard 0.0.1-old", "not played"}},
        {"forced on changed data",
         dir.File("data"),
         GameVersion(),
         true,
         0,
         {"is not the one", "the same as the recording"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One recording serves every case and is written again with the version of each. Its data
        // checksum stays that of `kData`, so the changed folder does not match it.
        session.recording.gameVersion = c.version;
        ASSERT_TRUE(session.recording.Write(file, error)) << error;
        ReplayOptions options;
        options.file = file;
        options.dataDir = c.dataDir;
        options.force = c.force;
        std::ostringstream out, err;
        EXPECT_EQ(RunReplay(options, out, err, nullptr), c.code) << out.str() << err.str();
        const std::string said = out.str() + err.str();
        for (const std::string& s : c.said)
            EXPECT_NE(said.find(s), std::string::npos) << said;
    }
}
