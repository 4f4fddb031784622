/*
 * Tests the game's key-value settings in memory and in a SQLite file, through the interface the
 * two share and through the file itself. The tests work in a TempDir and, where the contents
 * matter, go around the store with plain SQLite calls to prepare a file, hold a lock on it or read
 * back what was written. They cover typed reads with defaults, values kept across a reopen, files
 * that cannot be opened or written, and rows whose key or value the store cannot represent. A
 * store has to be closed before its file is opened again to prove that values lasted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "support/TempDir.h"

#include <sqlite3.h>
#include <unistd.h>

using namespace rg;
using rgtest::TempDir;
namespace fs = std::filesystem;

namespace {

// Adds the store's own error text to the test output. It uses EXPECT because gtest's ASSERT macros
// work only in functions returning void; when opening fails the result is null.
std::unique_ptr<SqliteStore> OpenOrFail(const std::string& path) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    return store;
}

}  // namespace

// Both stores behave alike for the game's reads: defaults for absent keys and for the other type.
TEST(SettingsStore, TypedReadsAndDefaultsAreTheSameInBothStores) {
    // Declared before the stores so that it is destroyed after them.
    TempDir dir;
    MemoryStore memory;
    auto sqlite = OpenOrFail(dir.File("settings.db"));
    // Runs the same calls on both through the base class, so any difference in behaviour shows up
    // as a failure for one of them.
    for (SettingsStore* store :
         {static_cast<SettingsStore*>(&memory), static_cast<SettingsStore*>(sqlite.get())}) {
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 1);
        // Reading with a default must not store that default.
        EXPECT_FALSE(store->HasKey("CurrentLevel"));
        store->SetInt("CurrentLevel", 7);
        store->SetString("Name", "火车");
        EXPECT_EQ(store->GetInt("CurrentLevel", 1), 7);
        EXPECT_EQ(store->GetString("Name"), "火车");
        // The key exists but holds a text, so an integer read gives the caller's default instead
        // of converting; the next line checks the reverse.
        EXPECT_EQ(store->GetInt("Name", -3), -3);
        EXPECT_EQ(store->GetString("CurrentLevel", "x"), "x");
        store->SetInt("CurrentLevel", 8);  // overwrite, not a second row
        EXPECT_EQ(store->GetInt("CurrentLevel"), 8);
        store->DeleteKey("Name");
        EXPECT_FALSE(store->HasKey("Name"));
    }
}

// The inner block destroys the first store, so the second one can get its values only from the
// file.
TEST(SettingsStore, SqliteValuesSurviveAReopenWithTheirTypes) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        auto store = OpenOrFail(path);
        store->SetInt("CurrentCoin", 1234);
        store->SetInt("Negative", -5);
        // A text made of digits alone must come back as a text. Taken for a number it would be far
        // beyond the range of an int.
        store->SetString("Date", "5249709000000000000");
        store->SetInt("Gone", 1);
        // Checks that a deletion reaches the file too, and not just the open store.
        store->DeleteKey("Gone");
    }  // no Save: every write is already committed
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetInt("CurrentCoin"), 1234);
    EXPECT_EQ(store->GetInt("Negative"), -5);
    EXPECT_EQ(store->GetString("Date"), "5249709000000000000");
    EXPECT_FALSE(store->HasKey("Gone"));
}

// Two failures with different messages: a file that exists but is no database, and a path whose
// folder does not exist, which SQLite does not create.
TEST(SettingsStore, SqliteReportsAFileItCannotUseWithoutCrashing) {
    TempDir dir;
    const std::string corrupt = dir.File("corrupt.db");
    {
        std::ofstream out(corrupt, std::ios::binary);
        // 4096 bytes of x lack the header that a SQLite file begins with.
        out << std::string(4096, 'x');
    }
    std::string error;
    EXPECT_EQ(SqliteStore::Open(corrupt, error), nullptr);
    EXPECT_NE(error.find(corrupt), std::string::npos) << error;
    EXPECT_NE(error.find("not a settings database"), std::string::npos) << error;

    // Emptied so that the next check cannot pass on text left over from the first failure.
    error.clear();
    const std::string missingFolder = dir.File("no/such/folder/settings.db");
    EXPECT_EQ(SqliteStore::Open(missingFolder, error), nullptr);
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

// The store opens and writes once before the lock is taken, so what fails is a later write and not
// the opening.
TEST(SettingsStore, SqliteReportsALockedFile) {
    TempDir dir;
    const std::string path = dir.File("locked.db");
    auto first = OpenOrFail(path);
    first->SetInt("a", 1);
    // Another program in the middle of a write keeps ours out: the write fails clearly, the value stays.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without needing an actual write; it is
    // held until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(first->lastError().empty());
    EXPECT_FALSE(first->SetInt("a", 2)) << "the writer hears of it";
    EXPECT_FALSE(first->SetString("b", "x"));
    // Both refused writes are counted, while the error text describes the latest one, for key b.
    EXPECT_EQ(first->failedWrites(), 2);
    EXPECT_NE(first->lastError().find(path + ": cannot write b: the file is locked"), std::string::npos)
        << first->lastError();
    // The store answers with the new value although the file still holds 1.
    EXPECT_EQ(first->GetInt("a"), 2);  // the value is kept for this session
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

namespace {

// A settings file as another program (or an older or newer build) may have left it: a key column that
// SQLite lets hold NULL (a text primary key without NOT NULL), and rows of every kind it allows.
void WriteRawSettings(const std::string& path, const std::vector<std::string>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps each value in the type of its
    // literal: 0.5 stays a real number and x'0102' a blob. A typed column could convert them on
    // insertion.
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, value);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Each string is pasted in as the SQL for one key and one value, so texts must bring their own
    // quotes.
    for (const std::string& r : rows) {
        const std::string sql = "INSERT INTO settings VALUES(" + r + ");";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
}

// Every row of `table` as "key=value" (typeof in brackets), in key order.
std::vector<std::string> RawRows(const std::string& path, const std::string& table) {
    sqlite3* db = nullptr;
    std::vector<std::string> out;
    // Read-only, so looking at the file can neither create nor change it. A failure here or in the
    // query, such as a table that does not exist, gives an empty list.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    // quote() turns a value into its SQL literal, which shows its type: a text has quotes, a
    // number has none, and a NULL becomes the word NULL. The columns read below are therefore text
    // even for NULL keys and values. Sorting by the same form gives a fixed order to compare with.
    const std::string sql = "SELECT quote(key), quote(value) FROM " + table + " ORDER BY quote(key);";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + "=" +
                          reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    // Also reached when the query could not be prepared; finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

}  // namespace

// Rows the game cannot read are logged and left out, never cut to fit nor overwritten by a default: the
// store opened for writing keeps them in settings_unreadable; the read-only copy leaves the file alone.
TEST(SettingsStore, RowsTheGameCannotReadAreSkippedLoggedAndKept) {
    // A row as WriteRawSettings takes it, and the part of the log message expected for it.
    struct Bad {
        const char* row;
        const char* logged;
    };
    // The integer cases lie outside the 32-bit range on either side; -2147483649 is just one below
    // the smallest int.
    const Bad bad[] = {
        {"NULL, 7", "a row whose key is nothing (value 7)"},
        {"'CurrentCoin', 3000000000", "CurrentCoin holds 3000000000, beyond the integer range"},
        {"'CurrentEgg', -2147483649", "CurrentEgg holds -2147483649, beyond the integer range"},
        {"'Volume', 0.5", "Volume holds 0.5, neither an integer nor a text"},
        {"'Blob', x'0102'", "Blob holds a blob of 2 bytes, neither an integer nor a text"},
        {"'Empty', NULL", "Empty holds nothing, neither an integer nor a text"},
    };
    // Low holds exactly the smallest int, so together with CurrentEgg it fixes the lower limit:
    // this value is read, the one below it is refused.
    const std::vector<std::string> good = {"'CurrentLevel', 4", "'Name', '火车'", "'Low', -2147483648"};
    // Both ways of opening must read and log alike; they differ in what they do to the file, which
    // the end of the loop checks.
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "read-only copy" : "store opened for writing");
        TempDir dir;
        const std::string path = dir.File("old.db");
        std::vector<std::string> rows = good;
        for (const Bad& b : bad)
            rows.push_back(b.row);
        WriteRawSettings(path, rows);
        // Taken before the store sees the file, as the reference for the read-only case.
        const std::vector<std::string> before = RawRows(path, "settings");

        LogCapture log;
        std::string error;
        std::unique_ptr<SettingsStore> store;
        if (copy)
            store = SqliteStore::ReadCopy(path, error);
        else
            store = SqliteStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("CurrentLevel"), 4);
        EXPECT_EQ(store->GetString("Name"), "火车");
        EXPECT_EQ(store->GetInt("Low"), -2147483648);
        // The row with the NULL key is missing from this list because it has no name to ask for;
        // its log line is its only trace in this check.
        for (const char* key : {"CurrentCoin", "CurrentEgg", "Volume", "Blob", "Empty"})
            EXPECT_FALSE(store->HasKey(key)) << key;
        for (const Bad& b : bad)
            EXPECT_EQ(log.Count(b.logged), 1) << b.logged;
        // Together with the single count for each message, this rules out warnings about the
        // readable rows.
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(std::size(bad)));

        // The game starts the unreadable key afresh; what was stored survives it.
        EXPECT_TRUE(store->SetInt("CurrentCoin", 0));
        // SetInt succeeded on the copy as well, so the new value lives in memory only: the file
        // must still equal the snapshot. The remaining checks concern a store that writes and are
        // skipped.
        if (copy) {
            EXPECT_EQ(RawRows(path, "settings"), before) << "the copy never writes the file";
            continue;
        }
        // Closes the store before its file is read with plain SQLite.
        store.reset();
        // The three good rows remain, plus CurrentCoin with its fresh 0. The unreadable rows have
        // left this table, so the new value did not collide with the old one.
        EXPECT_EQ(RawRows(path, "settings"),
                  (std::vector<std::string>{"'CurrentCoin'=0", "'CurrentLevel'=4", "'Low'=-2147483648",
                                            "'Name'='火车'"}));
        EXPECT_EQ(RawRows(path, "settings_unreadable").size(), std::size(bad));
        std::vector<std::string> kept = RawRows(path, "settings_unreadable");
        // The old value is kept in full as 3000000000, next to the 0 now in the main table.
        EXPECT_NE(std::find(kept.begin(), kept.end(), "'CurrentCoin'=3000000000"), kept.end());
        // Opened again, nothing is left to set aside or to log.
        LogCapture again;
        // The store returned here is a temporary and closes at the end of the statement; only the
        // warnings it caused matter.
        ASSERT_TRUE(SqliteStore::Open(path, error)) << error;
        EXPECT_EQ(again.Count(LogLevel::Warning), 0);
    }
}

// A plain SQLite open would create a missing file, so the test also checks that none has appeared.
TEST(SettingsStore, AReadCopyOfAMissingOrBrokenFileIsAnErrorAndCreatesNothing) {
    TempDir dir;
    std::string error;
    const std::string missing = dir.File("missing.db");
    EXPECT_EQ(SqliteStore::ReadCopy(missing, error), nullptr);
    EXPECT_NE(error.find(missing + ": the file cannot be opened"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(missing));
    const std::string corrupt = dir.File("corrupt.db");
    // The stream is a temporary, closed at the end of this statement, so the bytes are written
    // before ReadCopy looks at the file.
    std::ofstream(corrupt, std::ios::binary) << std::string(4096, 'x');
    EXPECT_EQ(SqliteStore::ReadCopy(corrupt, error), nullptr);
    EXPECT_NE(error.find("not a settings database"), std::string::npos) << error;
}
