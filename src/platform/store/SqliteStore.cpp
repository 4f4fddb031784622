#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include "platform/log/Log.h"

namespace rg {

namespace {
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
}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = "settings store " + path + ": " + Describe(db, rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 250);
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    std::string why;
    if (!store->Exec("PRAGMA journal_mode=WAL;", why) ||
        !store->Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value);", why)) {
        error = "settings store " + path + ": " + why;
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings;", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = "settings store " + path + ": " + Describe(db, rc);
        return nullptr;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER)
            store->cache_[key] = static_cast<int>(sqlite3_column_int64(stmt, 1));
        else if (sqlite3_column_type(stmt, 1) == SQLITE_TEXT)
            store->cache_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        error = "settings store " + path + ": " + Describe(db, rc);
        return nullptr;
    }
    return store;
}

SqliteStore::~SqliteStore() {
    if (db_) sqlite3_close(db_);
}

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

void SqliteStore::Fail(const std::string& what) {
    lastError_ = "settings store " + path_ + ": " + what;
    Log::Error("{}", lastError_);
}

void SqliteStore::Write(const std::string& key, const Value& value) {
    cache_[key] = value;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_,
                                "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE "
                                "SET value = excluded.value;",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Fail("cannot write " + key + ": " + Describe(db_, rc));
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int64(stmt, 2, *i);
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) Fail("cannot write " + key + ": " + Describe(db_, rc));
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void SqliteStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void SqliteStore::DeleteKey(const std::string& key) {
    cache_.erase(key);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1;", -1, &stmt, nullptr) != SQLITE_OK)
        return Fail("cannot delete " + key);
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) Fail("cannot delete " + key + ": " + Describe(db_, rc));
}

void SqliteStore::DeleteAll() {
    cache_.clear();
    std::string why;
    if (!Exec("DELETE FROM settings;", why)) Fail("cannot clear: " + why);
}

void SqliteStore::Save() {
    std::string why;
    if (!Exec("PRAGMA wal_checkpoint(PASSIVE);", why)) Fail("cannot save: " + why);
}

}  // namespace rg
