#pragma once
#include <string>

namespace rg {

// The persistent key-value settings store: integers and strings under text keys. Reading a key of the
// other type gives the default, never the other type's value reinterpreted.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Forces everything to disk (every write is already committed when it is made).
    virtual void Save() = 0;
};

}  // namespace rg
