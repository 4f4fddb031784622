#pragma once
#include <memory>
#include <string>

namespace rg {

class SettingsStore;

// The user's data folder ($XDG_DATA_HOME/railguard, else ~/.local/share/railguard) and the stores the
// front ends open.
class UserData {
public:
    // The folder, created when missing; empty when no home can be found.
    static std::string Folder();
    // The SQLite store at `path`, or at the folder's save.db when `path` is empty. Null with `error` set
    // when it cannot be opened.
    static std::unique_ptr<SettingsStore> OpenStore(const std::string& path, std::string& error);
    // For the headless front ends, which leave the player's save alone unless given one: the SQLite store
    // at `path`, or a fresh in-memory store when `path` is empty.
    static std::unique_ptr<SettingsStore> OpenHeadlessStore(const std::string& path, std::string& error);
};

}  // namespace rg
