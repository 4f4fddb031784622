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
};

}  // namespace rg
