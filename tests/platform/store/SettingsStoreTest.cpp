#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

using namespace rg;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("rg_store_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

std::unique_ptr<SqliteStore> OpenOrFail(const std::string& path) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    return store;
}

}  // namespace

// Both stores behave alike for the game's reads: defaults for absent keys and for the other type.
TEST(SettingsStore, TypedReadsAndDefaultsAreTheSameInBothStores) {
    TempDir dir;
    MemoryStore memory;
    auto sqlite = OpenOrFail(dir.File("settings.db"));
    for (SettingsStore* store :
         {static_cast<SettingsStore*>(&memory), static_cast<SettingsStore*>(sqlite.get())}) {
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
        EXPECT_FALSE(store->HasKey("CurrentLevel"));
        store->SetInt("CurrentLevel", 7);
        store->SetString("Name", "火车");
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 7);
        EXPECT_EQ(store->GetString("Name"), "火车");
        EXPECT_EQ(store->GetInt("Name", -3), -3);
        EXPECT_EQ(store->GetString("CurrentLevel", "x"), "x");
        store->SetInt("CurrentLevel", 8);  // overwrite, not a second row
        EXPECT_EQ(store->GetInt("CurrentLevel"), 8);
        store->DeleteKey("Name");
        EXPECT_FALSE(store->HasKey("Name"));
    }
}

TEST(SettingsStore, SqliteValuesSurviveAReopenWithTheirTypes) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = OpenOrFail(path);
        store->SetInt("CurrentCoin", 1234);
        store->SetInt("Negative", -5);
        store->SetString("Date", "5249709000000000000");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }  // no Save: every write is already committed
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetInt("CurrentCoin"), 1234);
    EXPECT_EQ(store->GetInt("Negative"), -5);
    EXPECT_EQ(store->GetString("Date"), "5249709000000000000");
    EXPECT_FALSE(store->HasKey("Gone"));
}

TEST(SettingsStore, SqliteReportsAFileItCannotUseWithoutCrashing) {
    TempDir dir;
    const std::string corrupt = dir.File("corrupt.db");
    {
        std::ofstream out(corrupt, std::ios::binary);
        out << std::string(4096, 'x');
    }
    std::string error;
    EXPECT_EQ(SqliteStore::Open(corrupt, error), nullptr);
    EXPECT_NE(error.find(corrupt), std::string::npos) << error;
    EXPECT_NE(error.find("not a settings database"), std::string::npos) << error;

    error.clear();
    const std::string missingFolder = dir.File("no/such/folder/settings.db");
    EXPECT_EQ(SqliteStore::Open(missingFolder, error), nullptr);
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

TEST(SettingsStore, SqliteReportsALockedFile) {
    TempDir dir;
    const std::string path = dir.File("locked.db");
    auto first = OpenOrFail(path);
    first->SetInt("a", 1);
    // Another program in the middle of a write keeps ours out: the write fails clearly, the value stays.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    first->SetInt("a", 2);
    EXPECT_NE(first->lastError().find("locked"), std::string::npos) << first->lastError();
    EXPECT_EQ(first->GetInt("a"), 2);  // the value is kept for this session
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
