/*
 * Holds the fuzz targets: each feeds one input to a parser, store or loader of the game and aborts
 * when a promise about the result is broken. A target comes from Targets or FindTarget and goes to
 * Run, which calls its own function or, for a data file, checks a copy of the data folder with
 * that file replaced. Refusing an input is fine as long as the refusal explains itself; what is
 * accepted must pass further checks. Worlds, scratch folders and loaded data are kept between
 * inputs, so each run overwrites or clears what the last one left.
 */
#include "FuzzTargets.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "app/Recording.h"
#include "app/Validator.h"
#include "core/GetSetTimeSave.h"
#include "level/LevelData.h"
#include "platform/assets/DataErrors.h"
#include "platform/assets/Json.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/world/World.h"
#include "scene/DataLoader.h"
#include "services/RemoteConfig.h"

namespace rg::fuzz {

namespace fs = std::filesystem;

namespace {

// Empty until SetDataFolder is called.
std::string& DataDir() {
    static std::string dir;
    return dir;
}

// Aborting is what makes libFuzzer report the input as a crash and keep it.
[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void Expect(bool condition, const std::string& what) {
    if (!condition) Broken(what);
}

// A folder of its own under the temporary folder for this process, removed when it ends.
class Scratch {
public:
    Scratch() {
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable string,
        // which then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "railguard-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Broken("cannot make a scratch folder under " + pattern);
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        // Links are removed without being followed, so the game's data files linked from a scratch
        // folder stay. The error code keeps the destructor from throwing.
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Broken("cannot write " + path);
}

// "name:line: " at the start of a message: a file name without a colon, a line number.
bool Placed(std::string_view m) {
    const size_t colon = m.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false;
    size_t end = colon + 1;
    while (end < m.size() && m[end] >= '0' && m[end] <= '9')
        ++end;
    return end > colon + 1 && m.substr(end, 2) == ": ";
}

// Every message of a refused file names the file and the line: "path/file:line: ...".
void ExpectPlaced(const std::vector<std::string>& messages, const std::string& prefix) {
    for (const std::string& m : messages)
        Expect(m.rfind(prefix, 0) == 0 && Placed(std::string_view(m).substr(prefix.size())),
               "a message without its file and line: \"" + m + "\"");
}

// The data folder with one file replaced by the input, the rest the game's own: the whole loader runs,
// cross-file links included.
class DataFolderWithOneFile {
public:
    explicit DataFolderWithOneFile(std::string file) : file_(std::move(file)) {
        for (const fs::directory_entry& e : fs::directory_iterator(DataDir())) {
            const std::string name = e.path().filename().string();
            // The replaced file gets no link, or WriteFile would write through it into the real
            // data folder. Targets are absolute because a relative one would be resolved from the
            // scratch folder.
            if (name != file_) fs::create_symlink(fs::absolute(e.path()), fs::path(scratch_.path()) / name);
        }
    }
    void Run(std::string_view input) {
        WriteFile(scratch_.path() + "/" + file_, input);
        // As `railguard validate` checks a folder: the game's loader, then the balance tool's targets.
        ExpectPlaced(Validator::Check(scratch_.path()), scratch_.path() + "/");
    }

private:
    std::string file_;
    Scratch scratch_;
};

void RunDataFile(const std::string& file, std::string_view input) {
    // One folder per file name, built on first use and kept until the process ends; later inputs
    // rewrite just the one file.
    static std::map<std::string, std::unique_ptr<DataFolderWithOneFile>> folders;
    std::unique_ptr<DataFolderWithOneFile>& folder = folders[file];
    if (!folder) folder = std::make_unique<DataFolderWithOneFile>(file);
    folder->Run(input);
}

void RunLevelTable(std::string_view input) {
    LevelData table;
    DataErrors errors("LD.csv");
    LevelTableRules rules;
    rules.bossTemplateCount = 8;
    // The return value and the list of messages must tell the same story: a failure with no
    // message, or a success with one, is a broken promise.
    const bool ok = table.ImportCsv(input, "LD", rules, errors);
    Expect(ok == errors.ok(), "the level table's import and its messages disagree");
    ExpectPlaced(errors.messages(), "");
    if (!ok) return;
    table.UpdateName();
    // Every entry names the line it came from: its turn's line first, then later lines of the file.
    const int lines = static_cast<int>(std::count(input.begin(), input.end(), '\n')) + 1;
    for (const Level& level : table.levels)
        for (const CheckpointStation& cp : table.checkpointStations(level))
            for (const Wave& wave : table.waves(cp))
                for (const Turn& turn : table.turns(wave)) {
                    int previous = turn.csvLine - 1;
                    for (const Enemy& e : table.enemies(turn)) {
                        const int line = table.csvLine(e);
                        Expect(line > previous && line <= lines &&
                                   (previous >= turn.csvLine || line == turn.csvLine),
                               "a level-table entry names a line it cannot have come from");
                        Expect(!table.name(e).empty(), "a level-table entry left unnamed");
                        previous = line;
                    }
                }
}

void RunJson(std::string_view input) {
    JsonParse parse = ParseJson(input);
    Expect(parse.ok || (parse.errorLine >= 1 && !parse.error.empty()), "a JSON refusal without line or text");
}

void RunSkeletons(std::string_view input) {
    std::vector<SkeletonData> parsed;
    std::vector<std::string> errors = SkeletonLibrary::Parse(input, "skeletons.json", parsed);
    ExpectPlaced(errors, "");
    if (!errors.empty()) return;
    // Parse and LoadText must agree: text the first accepts without errors has to load into a
    // fresh library.
    SkeletonLibrary library;
    Expect(library.LoadText(input, "skeletons.json").empty(), "a skeleton file checked fine but not taken");
}

void RunSynth(std::string_view input) {
    DataErrors errors(SynthRecipes::kFile);
    SynthRecipes recipes;
    const bool ok = SynthRecipes::Parse(input, errors, recipes);
    Expect(ok == errors.ok(), "the sound recipes' reading and its messages disagree");
    ExpectPlaced(errors.messages(), "");
    if (!ok) return;
    // The numbers the file gave make sound within [-1, 1], not garbage (a low rate keeps it quick).
    for (const auto& [key, recipe] : recipes.all())
        for (float s : recipe.Render(2000))
            Expect(s >= -1.0f && s <= 1.0f, "recipe " + key + " renders a sample outside [-1, 1]");
}

// A stored date-time text, as a player's hand-edited or damaged save would hold it.
void RunTimeSave(std::string_view input) {
    // Made once and shared by all inputs. The clock is set to a fixed time instead of being left
    // to the machine's.
    static World* world = [] {
        auto* w = new World(1);
        w->SetStore(std::make_unique<MemoryStore>());
        w->wallClock().Set(1'766'620'800'000'000, 3600);
        return w;
    }();
    // The calls below name no world, so the one whose store holds the text has to be current.
    world->MakeCurrent();
    world->store().SetString("fuzz.time", std::string(input));
    const std::optional<DateTime> then = GetSetTimeSave::GetTime("fuzz.time");
    const std::optional<int64_t> elapsed = GetSetTimeSave::GetTimeToNow("fuzz.time");
    // Both calls read the same key, so either both give a value or neither does.
    Expect(then.has_value() == elapsed.has_value(), "a date-time that reads but cannot be compared with now");
    if (!then) return;
    // What is written back reads back as the same moment.
    GetSetTimeSave::SetTime("fuzz.time", *then);
    const std::optional<DateTime> again = GetSetTimeSave::GetTime("fuzz.time");
    Expect(again.has_value() && again->kind == then->kind,
           "a stored date-time changes kind when written back");
}

// Bytes taken in turn from the input, zeros once it is used up.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}
    bool empty() const { return pos_ >= data_.size(); }
    uint8_t Byte() { return empty() ? 0 : static_cast<uint8_t>(data_[pos_++]); }
    // Takes the high byte first, on an unsigned value so that the shifts cannot overflow. With a
    // single byte 1 left, the zeros after it make the result 1 shifted left by 56.
    int64_t Int64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | Byte();
        return static_cast<int64_t>(v);
    }
    // The first byte modulo 48 is the length, cut to what the input still holds: a length byte of
    // 50 asks for 2 bytes. The text may hold zero bytes or invalid UTF-8.
    std::string Text() {
        const size_t n = std::min<size_t>(Byte() % 48, data_.size() - std::min(pos_, data_.size()));
        std::string s(data_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    std::string_view Rest() { return data_.substr(std::min(pos_, data_.size())); }

private:
    std::string_view data_;
    size_t pos_ = 0;
};

// The first byte picks the SQLite type, so a column can hold a value of a kind its reader does not
// expect. Once the input is used up, the choice is 0 and the value the integer 0.
void Bind(sqlite3_stmt* stmt, int column, Bytes& in) {
    switch (in.Byte() % 6) {
        case 0:
            // Keeps the low 32 bits, that is the last four of the eight bytes, with their sign;
            // the next case keeps all 64.
            sqlite3_bind_int64(stmt, column, static_cast<int32_t>(in.Int64()));
            break;
        case 1:
            sqlite3_bind_int64(stmt, column, in.Int64());
            break;
        case 2: {
            const int64_t bits = in.Int64();
            double d;
            // Copies the raw bits, so infinities and NaNs turn up too; SQLite stores a NaN as
            // NULL.
            std::memcpy(&d, &bits, sizeof d);
            sqlite3_bind_double(stmt, column, d);
            break;
        }
        case 3: {
            std::string s = in.Text();
            // SQLITE_TRANSIENT makes SQLite take its own copy, needed because s is gone before the
            // statement is stepped.
            sqlite3_bind_text(stmt, column, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case 4: {
            std::string s = in.Text();
            sqlite3_bind_blob(stmt, column, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(stmt, column);
            break;
    }
}

// A save file made by someone else: the game's table, a looser one, another shape, or raw bytes.
void MakeSave(const std::string& path, Bytes& in) {
    // Shapes 0 to 3 index kTables; 4 makes the rest of the input the whole file, which may be no
    // database at all.
    const uint8_t shape = in.Byte() % 5;
    if (shape == 4) {
        WriteFile(path, in.Rest());
        return;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) Broken("cannot make a save at " + path);
    static const char* kTables[] = {"CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);",
                                    "CREATE TABLE settings(key, value);",
                                    "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER, extra);",
                                    "CREATE TABLE other(key, value);"};
    sqlite3_exec(db, kTables[shape], nullptr, nullptr, nullptr);
    const char* insert =
        shape == 3 ? "INSERT INTO other VALUES(?1, ?2);" : "INSERT INTO settings VALUES(?1, ?2);";
    // This table has a third column, and an INSERT without a column list must give a value for
    // each.
    if (shape == 2) insert = "INSERT INTO settings VALUES(?1, ?2, NULL);";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, insert, -1, &stmt, nullptr);
    for (int row = 0; row < 16 && !in.empty(); ++row) {
        Bind(stmt, 1, in);
        Bind(stmt, 2, in);
        // The result is not looked at: a row the table refuses, such as a repeated primary key, is
        // left out and the next one tried.
        sqlite3_step(stmt);
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(stmt);
    }
    // Finalized before the close, because sqlite3_close refuses while a statement is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The settings store opened on a save of any content: it opens or says why, reads what it can, and a
// write it reports as done is there after a reopen.
void RunSettingsStore(std::string_view input) {
    static Scratch scratch;
    const std::string path = scratch.path() + "/save.db";
    // The -wal and -shm files belong to the database beside them; left over from the last input,
    // they could bring its contents into this one.
    for (const char* suffix : {"", "-wal", "-shm"})
        std::remove((path + suffix).c_str());
    Bytes in(input);
    MakeSave(path, in);

    std::string error;
    // The copy is taken before Open, so it shows the save as it was found.
    std::unique_ptr<MemoryStore> copy = SqliteStore::ReadCopy(path, error);
    Expect(copy || !error.empty(), "a save that cannot be read without a reason");
    error.clear();
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, error);
    if (!store) {
        Expect(!error.empty(), "a save that cannot be opened without a reason");
        return;
    }
    if (copy) {
        // The game's reads of the keys a read-only look found give the same values.
        for (const std::string& key : {std::string("CurrentLevel"), std::string("CurrentCoin")})
            Expect(store->GetInt(key, -7) == copy->GetInt(key, -7),
                   "the store and its copy read " + key + " apart");
    }
    const bool wrote = store->SetInt("fuzz.written", 12345) && store->SetString("fuzz.text", "余额");
    // Closes the first store, so the values checked below come from the file and not from an open
    // connection.
    store.reset();
    if (!wrote) return;
    store = SqliteStore::Open(path, error);
    Expect(store != nullptr, "a save the game wrote cannot be opened again: " + error);
    Expect(store->GetInt("fuzz.written") == 12345 && store->GetString("fuzz.text") == "余额",
           "a write the store called done is gone after a reopen");
}

// The remote values a save keeps between runs, as a damaged or hand-edited save holds them: whatever
// they are, the values in force stay playable (at least each key's limit, the level range in order).
void RunRemoteValues(std::string_view input) {
    // Loaded once, on the first input, from the folder set at that time. The component below
    // points into these definitions, which stay in place for the whole process.
    static const std::unique_ptr<GameData> data = [] {
        DataLoader::Result loaded = DataLoader::Load(DataDir());
        if (!loaded.data) Broken("the data folder " + DataDir() + " does not load");
        return std::move(loaded.data);
    }();
    static World* world = [] {
        auto* w = new World(1);
        w->SetStore(std::make_unique<MemoryStore>());
        return w;
    }();
    world->MakeCurrent();
    // The world is shared between inputs, so values from the last one must go first.
    world->store().DeleteAll();
    Bytes in(input);
    const std::vector<RemoteConfigDef>& defs = data->services.remoteConfig;
    while (!in.empty()) {
        // Each entry is a byte for the key, a byte for the type, then a text or eight bytes. One
        // type byte in four gives a text, where a number would be the usual value. The definitions
        // must not be empty, as their count is the divisor.
        const RemoteConfigDef& def = defs[in.Byte() % defs.size()];
        const char* name = RemoteConfigKeyName(def.key);
        if (in.Byte() % 4 == 0)
            world->store().SetString(name, in.Text());
        else
            world->store().SetInt(name, static_cast<int32_t>(in.Int64()));
    }
    GameObject* object = world->CreateObject("RemoteConfig");
    RemoteConfig* remote = object->AddComponent<RemoteConfig>();
    remote->defs = &defs;
    for (const RemoteConfigDef& def : defs)
        remote->infos.push_back({def.key, def.defaultValue, def.defaultValue});
    remote->LoadingOldRemoteConfigStored();
    for (const RemoteConfigDef& def : defs)
        Expect(remote->Value(def.key) >= def.min,
               std::string("a stored remote value below its limit is in force: ") +
                   RemoteConfigKeyName(def.key));
    Expect(
        remote->LevelStartShowInterAfterChooseAbility() <= remote->LevelFinishShowInterAfterChooseAbility(),
        "the after-ability interstitial's stored level range is in force upside down");
    // The next input makes its own object in the same world, so this one is destroyed and the
    // world stepped once before returning.
    world->Destroy(object);
    world->Step(1.0f / 60);
}

// A recording handed to `railguard replay` (a bug report's file, cut short or edited): refused with its
// line, or read to something that writes out and reads back the same.
void RunRecording(std::string_view input) {
    std::istringstream in{std::string(input)};
    Recording first;
    std::string error;
    if (!Recording::Parse(in, "bug.replay", first, error)) {
        // The name given to Parse has to come back at the front of its message, followed by the
        // line.
        ExpectPlaced({error}, "");
        return;
    }
    static Scratch scratch;
    const std::string path = scratch.path() + "/again.replay";
    // Each input overwrites the same file, so nothing piles up in the scratch folder.
    Expect(first.Write(path, error), "a recording read cannot be written: " + error);
    Recording again;
    Expect(Recording::Read(path, again, error), "a recording written cannot be read back: " + error);
    // Events are compared by number only, the other members by value.
    Expect(again.steps == first.steps && again.digests == first.digests && again.save == first.save &&
               again.events.size() == first.events.size() && again.firstFrame == first.firstFrame &&
               again.seed == first.seed && again.device == first.device,
           "a recording reads back otherwise than it was written");
}

std::vector<Target> MakeTargets() {
    std::vector<Target> out;
    // The order matters: the loop below adds seed files to out[1] and out[2], which must stay json
    // and skeletons.
    out.push_back({"level_table", {"LD.csv"}, "csv.dict", RunLevelTable});
    out.push_back({"json", {}, "json.dict", RunJson});
    out.push_back({"skeletons", {}, "json.dict", RunSkeletons});
    out.push_back({"synth", {SynthRecipes::kFile}, "json.dict", RunSynth});
    out.push_back({"time_save", {}, "time.dict", RunTimeSave});
    out.push_back({"settings_store", {}, "", RunSettingsStore});
    out.push_back({"remote_values", {}, "", RunRemoteValues});
    out.push_back({"recording", {}, "recording.dict", RunRecording});
    std::vector<std::string> files;
    if (!DataDir().empty())
        for (const fs::directory_entry& e : fs::directory_iterator(DataDir()))
            if (e.is_regular_file()) files.push_back(e.path().filename().string());
    // A directory is listed in no particular order; sorting keeps the targets and their seeds in
    // the same order on each run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        const bool json = file.ends_with(".json");
        if (json) out[1].seedFiles.push_back(file);
        if (json && file.starts_with("skeletons")) out[2].seedFiles.push_back(file);
        std::string name = "data_" + fs::path(file).stem().string();
        // Has no function of its own: the file name in the last member sends Run to RunDataFile.
        // LD.csv becomes data_LD with itself as seed.
        out.push_back({name, {file}, json ? "json.dict" : "csv.dict", nullptr, file});
    }
    return out;
}

}  // namespace

// Must come before the first call of Targets, which lists this folder once and keeps the result.
void SetDataFolder(const std::string& dir) {
    DataDir() = dir;
}

const std::string& DataFolder() {
    return DataDir();
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = MakeTargets();
    return targets;
}

// The pointer stays valid for the rest of the process, since the list is not changed once built.
// Names are matched whole, and an unknown one gives null.
const Target* FindTarget(std::string_view name) {
    for (const Target& t : Targets())
        if (t.name == name) return &t;
    return nullptr;
}

void Run(const Target& target, std::string_view input) {
    // The file is tested first because a data file's target has a null run.
    if (!target.file.empty())
        RunDataFile(target.file, input);
    else
        target.run(input);
}

}  // namespace rg::fuzz
