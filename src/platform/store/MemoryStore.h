/*
 * Keeps settings in an in-memory map of int-or-string values, so nothing outlasts the object and
 * every write reports success without touching the base's failure record.
 */
#pragma once
#include <map>
#include <variant>

#include "platform/store/SettingsStore.h"

namespace rg {

// A settings store that lives as long as the object: tests and throw-away sessions.
class MemoryStore : public SettingsStore {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    bool SetInt(const std::string& key, int value) override {
        // Assigning replaces whatever the key held, even a string, after which GetString on it
        // gives its default.
        values_[key] = value;
        return true;
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
        return true;
    }
    bool DeleteKey(const std::string& key) override {
        // Deleting an absent key changes nothing and still reports true.
        values_.erase(key);
        return true;
    }
    bool DeleteAll() override {
        values_.clear();
        return true;
    }
    bool Save() override {
        // There is nothing to flush; only the count changes, for saves() to report.
        ++saves_;
        return true;
    }
    int saves() const { return saves_; }
    const std::map<std::string, Value>& values() const { return values_; }
    std::map<std::string, Value> Snapshot() const override { return values_; }

private:
    std::map<std::string, Value> values_;
    int saves_ = 0;
};

}  // namespace rg
