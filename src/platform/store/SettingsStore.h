#pragma once
#include <map>
#include <string>
#include <variant>

namespace rg {

// The persistent key-value settings store: integers and strings under text keys. Reading a key of the
// other type gives the default, never the other type's value reinterpreted.
//
// Writes return whether the value reached the store's medium. One that did not keeps the value for this
// session and is remembered (lastError, failedWrites), so that the front end can tell the player that
// progress is not being saved.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    // Every key and its value as the game reads them now (a recording's starting state).
    using Value = std::variant<int, std::string>;
    virtual std::map<std::string, Value> Snapshot() const = 0;
    // Forces everything to disk (every write is already committed when it is made).
    virtual bool Save() = 0;

    // The last write that failed, naming the store and what went wrong; empty if none has.
    const std::string& lastError() const { return lastError_; }
    int failedWrites() const { return failedWrites_; }
    // The latest write failed: progress is not being saved now.
    bool failing() const { return failing_; }

protected:
    // Notes a failed write and logs it; returns false for the writer to pass on.
    bool Fail(std::string message);
    // Notes a write that went through; returns true.
    bool Succeeded() {
        failing_ = false;
        return true;
    }

private:
    std::string lastError_;
    int failedWrites_ = 0;
    bool failing_ = false;
};

}  // namespace rg
