/*
 * Keeps settings in an SQLite table together with a copy of them in memory. Open loads the table
 * into cache_, and the getters answer from that copy without touching the file. A change goes
 * first to the cache, then as a flushed line to the log, and last to the table. Rows whose key or
 * value does not fit are logged by ReadRows and, when the store is opened for writing, moved to a
 * second table. ReadCopy shares that reader but fills a MemoryStore and closes the file again.
 */
#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"

namespace rg {

namespace {

// The result is a std::string of its own, so it stays valid after the connection is closed. With a
// null db the text is made from the code alone, since there is no connection to ask for its last
// message.
std::string Describe(sqlite3* db, int code) {
    switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the file is locked by another program";
        case SQLITE_NOTADB:
            return "the file is not a settings database (it may be corrupt)";
        case SQLITE_CORRUPT:
            return "the file is corrupt";
        case SQLITE_CANTOPEN:
            return "the file cannot be opened (check the folder and its permissions)";
        case SQLITE_READONLY:
            return "the file is read-only";
        case SQLITE_FULL:
            return "the disk is full";
        default:
            return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
}

// The rows the game can read: a text key and an integer within the int range or a text value. The same
// rule in SQL, for moving the others aside.
constexpr const char* kUnreadable =
    "key IS NULL OR typeof(key) <> 'text' OR NOT (typeof(value) = 'text' OR "
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))";

using Values = std::map<std::string, std::variant<int, std::string>>;

// Words for a value in a warning. A blob is given by its size only; integers and reals are turned
// into text by SQLite. That conversion can change what a later sqlite3_column_type reports, so
// callers ask for the type first.
std::string Shown(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            return "nothing";
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_column_bytes(stmt, column)) + " bytes";
        default:
            return reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    }
}

// Reads every row of the settings table into `values`. Rows the game cannot read are logged, each with
// what becomes of it (`fate`), and left out.
bool ReadRows(sqlite3* db, const std::string& path, Values& values, const char* fate, std::string& error) {
    // On failure `values` may already hold the rows read before the error; both callers then give
    // up the whole load.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = "settings store " + path + ": " + Describe(db, rc);
        return false;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            Log::Warning("settings store {}: a row whose key is {} (value {}) is not one of the game's; {}",
                         path, Shown(stmt, 0), Shown(stmt, 1), fate);
            continue;
        }
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Type and number are taken before the warning below formats the column. The number is
        // read as 64 bits so that 2147483648 is seen as out of range and reported, where a 32-bit
        // read would silently cut it.
        const int type = sqlite3_column_type(stmt, 1);
        const sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(stmt, 1) : 0;
        if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
            values[key] = static_cast<int>(number);
        } else if (type == SQLITE_TEXT) {
            values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        } else {
            const char* why =
                type == SQLITE_INTEGER ? "beyond the integer range" : "neither an integer nor a text";
            Log::Warning("settings store {}: {} holds {}, {}; {}", path, key, Shown(stmt, 1), why, fate);
        }
    }
    // The statement is released on success and failure alike; rc still holds the last step's
    // result, and anything but SQLITE_DONE means the table was not read to its end.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error = "settings store " + path + ": " + Describe(db, rc);
        return false;
    }
    return true;
}

// The game's log of store writes: one line per write, on disk before the write is made, so that a tool
// reading the log after the game was killed knows every write that was made and at most one (the last)
// that may have been cut short.
void Journal(const std::string& what, const std::string& key, const std::string* shown = nullptr) {
    // Quoting as JSON escapes line breaks, so a key cannot split the one-line record. The replace
    // handler puts a substitute character in place of invalid UTF-8, where the default handler
    // would throw.
    const std::string quotedKey =
        nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (shown)
        Log::Message("Store {} {} = {}", what, quotedKey, *shown);
    else
        Log::Message("Store {} {}", what, quotedKey);
    // Callers go on to the database only after this flush, which is what keeps the log ahead of
    // the table.
    Log::Flush();
}

// The two overloads keep the types apart in the log: the number 350 is written as 350, the text
// 350 as "350" with its quotes.
std::string JournalValue(int value) {
    return std::to_string(value);
}

std::string JournalValue(const std::string& value) {
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = "settings store " + path + ": " + Describe(db, rc);
        // SQLite usually hands out a connection even when opening fails, and it has to be closed;
        // closing a null one does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // Wait up to 250 milliseconds for another program's lock before a call reports busy.
    sqlite3_busy_timeout(db, 250);
    // From here the store owns the connection, so each early return below closes it through the
    // destructor. The constructor is private, which rules out std::make_unique.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    std::string why;
    // SQLite opens lazily, so a file that is no database shows up at this first statement rather
    // than at the open above.
    if (!store->Exec("PRAGMA journal_mode=WAL;", why) ||
        !store->Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value);", why)) {
        error = "settings store " + path + ": " + why;
        return nullptr;
    }
    // The cache is filled before the bad rows are moved, so that each one is logged while it is
    // still in the table.
    if (!ReadRows(db, path, store->cache_, "kept aside in the table settings_unreadable", error))
        return nullptr;
    if (!store->SetAsideUnreadable(why)) {
        error = "settings store " + path + ": cannot keep unreadable rows aside: " + why;
        return nullptr;
    }
    return store;
}

std::unique_ptr<MemoryStore> SqliteStore::ReadCopy(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        error = "settings store " + path + ": " + Describe(db, rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 250);
    Values values;
    const bool read = ReadRows(db, path, values, "skipped", error);
    // `values` owns its strings, so the connection can go before the result is looked at, and one
    // close serves both outcomes.
    sqlite3_close(db);
    if (!read) return nullptr;
    auto copy = std::make_unique<MemoryStore>();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            copy->SetInt(key, *i);
        else
            copy->SetString(key, std::get<std::string>(value));
    }
    return copy;
}

// Moves the rows that kUnreadable picks out into settings_unreadable. They are counted first, so
// an ordinary open with nothing to move starts no write transaction.
bool SqliteStore::SetAsideUnreadable(std::string& error) {
    const std::string count = std::string("SELECT count(*) FROM settings WHERE ") + kUnreadable + ";";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, count.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    const bool any = sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int64(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    if (!any) return true;
    // Copy and delete share one transaction, so a row is never lost between the tables. BEGIN
    // IMMEDIATE takes the write lock at the start, before anything has been changed.
    const std::string move =
        std::string(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS settings_unreadable(key, value, found TEXT);"
            "INSERT INTO settings_unreadable SELECT key, value, datetime('now') FROM settings "
            "WHERE ") +
        kUnreadable + "; DELETE FROM settings WHERE " + kUnreadable + "; COMMIT;";
    if (Exec(move.c_str(), error)) return true;
    // sqlite3_exec stops at the first failing statement and may leave the transaction open. The
    // rollback's own error goes to a separate string, as it may fail when nothing was begun, and
    // the first reason must survive.
    std::string ignored;
    Exec("ROLLBACK;", ignored);
    return false;
}

SqliteStore::~SqliteStore() {
    if (db_) sqlite3_close(db_);
}

// Runs one or more statements in order and drops any rows they give. The reason comes from
// Describe; SQLite's own message is only freed.
bool SqliteStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = Describe(db_, rc);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// The shared path of SetInt and SetString. The cache takes the value before the table does, so
// after a failed write the getters still answer with the new value while the table keeps the old
// one.
bool SqliteStore::Write(const std::string& key, const Value& value) {
    cache_[key] = value;
    const std::string shown = std::visit([](const auto& v) { return JournalValue(v); }, value);
    Journal("write", key, &shown);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE "
                                "SET value = excluded.value;",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return Fail("settings store " + path_ + ": cannot write " + key + ": " + Describe(db_, rc));
    // SQLITE_TRANSIENT makes SQLite copy the bytes. With no BEGIN around it, the step below
    // commits as a transaction of its own.
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int64(stmt, 2, *i);
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return Fail("settings store " + path_ + ": cannot write " + key + ": " + Describe(db_, rc));
    return Succeeded();
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    // A key stored with the other type reads as the default; nothing is converted, so the text "5"
    // is not the integer 5.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool SqliteStore::SetInt(const std::string& key, int value) {
    return Write(key, value);
}

bool SqliteStore::SetString(const std::string& key, const std::string& value) {
    return Write(key, value);
}

// A key that is not there is no failure: the statement matches no row and still ends with
// SQLITE_DONE.
bool SqliteStore::DeleteKey(const std::string& key) {
    cache_.erase(key);
    Journal("delete", key);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return Fail("settings store " + path_ + ": cannot delete " + key + ": " + Describe(db_, rc));
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return Fail("settings store " + path_ + ": cannot delete " + key + ": " + Describe(db_, rc));
    return Succeeded();
}

// Empties the settings table only; rows set aside in settings_unreadable stay.
bool SqliteStore::DeleteAll() {
    cache_.clear();
    Log::Message("Store delete all");
    Log::Flush();
    std::string why;
    if (!Exec("DELETE FROM settings;", why))
        return Fail("settings store " + path_ + ": cannot clear: " + why);
    return Succeeded();
}

// Each write is already committed, so this only moves the write-ahead log into the main file.
// PASSIVE does as much as it can without waiting for other readers or writers.
bool SqliteStore::Save() {
    std::string why;
    if (!Exec("PRAGMA wal_checkpoint(PASSIVE);", why))
        return Fail("settings store " + path_ + ": cannot save: " + why);
    return Succeeded();
}

}  // namespace rg
