#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/store/SettingsStore.h"

struct sqlite3;

namespace rg {

class MemoryStore;

// The settings store in an SQLite file: table settings(key TEXT PRIMARY KEY NOT NULL, value), integers as
// INTEGER and strings as TEXT, write-ahead log, every write its own committed transaction. Reads come from
// a copy in memory loaded at open.
//
// A row the game cannot read as one of its values (no key, a number beyond the int range, a real, a blob)
// is logged and left out; opened for writing, the store first moves such rows into the table
// settings_unreadable, so that no write of the game's replaces them with a default.
//
// Each write is logged, flushed, just before it is made: `Store write "CurrentCoin" = 350`,
// `Store write "Name" = "text"`, `Store delete "Key"`, `Store delete all` (keys and texts as JSON strings).
// After a crash the log tells every write made and, in its last line, the one that may have been cut short.
class SqliteStore : public SettingsStore {
public:
    // Opens (creating if needed) the store at `path`. On failure returns null and sets `error` to a
    // message that names the file and what is wrong with it.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
    // The values of the store at `path` copied into memory; the file is opened read-only and never
    // written. Null with `error` set when it cannot be read.
    static std::unique_ptr<MemoryStore> ReadCopy(const std::string& path, std::string& error);
    ~SqliteStore() override;

    bool HasKey(const std::string& key) const override { return cache_.count(key) > 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    bool SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Save() override;
    std::map<std::string, Value> Snapshot() const override { return cache_; }

    const std::string& path() const { return path_; }

private:
    SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    bool Exec(const char* sql, std::string& error);
    bool Write(const std::string& key, const Value& value);
    bool SetAsideUnreadable(std::string& error);

    sqlite3* db_;
    std::string path_;
    std::map<std::string, Value> cache_;
};

}  // namespace rg
