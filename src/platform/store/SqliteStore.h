#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/store/SettingsStore.h"

struct sqlite3;

namespace rg {

// The settings store in an SQLite file: table settings(key TEXT PRIMARY KEY NOT NULL, value), integers as
// INTEGER and strings as TEXT, write-ahead log, every write its own committed transaction. Reads come from
// a copy in memory loaded at open.
class SqliteStore : public SettingsStore {
public:
    // Opens (creating if needed) the store at `path`. On failure returns null and sets `error` to a
    // message that names the file and what is wrong with it.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
    ~SqliteStore() override;

    bool HasKey(const std::string& key) const override { return cache_.count(key) > 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;

    const std::string& path() const { return path_; }
    // The last write that failed (the value is kept in memory and the write logged), empty if none.
    const std::string& lastError() const { return lastError_; }

private:
    using Value = std::variant<int, std::string>;
    SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    bool Exec(const char* sql, std::string& error);
    void Write(const std::string& key, const Value& value);
    void Fail(const std::string& what);

    sqlite3* db_;
    std::string path_;
    std::map<std::string, Value> cache_;
    std::string lastError_;
};

}  // namespace rg
