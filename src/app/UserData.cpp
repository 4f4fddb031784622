/*
 * Reads and limits image sizes given as text, finds the per-user data folder and opens the save
 * stores. ParseSize judges the form and CheckImageSize the limits, so a size can pass the first
 * and fail the second. An empty path means the folder's save.db to OpenStore but memory to
 * OpenHeadlessStore.
 */
#include "app/UserData.h"

#include <spdlog/fmt/fmt.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/FrontEndOptions.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace rg {

bool ParseSize(const std::string& text, Vec2& out) {
    // The first 'x' splits the text; a second one, as in "1x2x3", lands in the height and fails
    // the digit test.
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto whole = [](const std::string& s, int& v) {
        // Five digits at most, so the sum below cannot overflow an int.
        if (s.empty() || s.size() > 5) return false;
        v = 0;
        for (char c : s) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        // Zero is refused, so "0x600" fails.
        return v > 0;
    };
    int w = 0, h = 0;
    if (!whole(text.substr(0, x), w) || !whole(text.substr(x + 1), h)) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

bool CheckImageSize(Vec2 size, std::string& why) {
    // A side the renderer's textures allow, and pixels a 32-bit surface can hold well within memory.
    constexpr double kMaxSide = 16384, kMaxPixels = 8192.0 * 8192.0;
    // Both limits are inclusive: 16384x4096 is exactly the pixel limit and passes, while
    // 16384x16384 passes the side test and fails on pixels.
    if (size.x <= kMaxSide && size.y <= kMaxSide && double(size.x) * double(size.y) <= kMaxPixels)
        return true;
    why = fmt::format("cannot make a {}x{} image: at most {} pixels a side and {} pixels in all", size.x,
                      size.y, kMaxSide, kMaxPixels);
    return false;
}

std::string UserData::Folder() {
    namespace fs = std::filesystem;
    fs::path base;
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return "";
    fs::path folder = base / "railguard";
    std::error_code ec;
    // A folder that already exists is no error.
    fs::create_directories(folder, ec);
    return ec ? "" : folder.string();
}

std::unique_ptr<SettingsStore> UserData::OpenStore(const std::string& path, std::string& error) {
    std::string file = path;
    if (file.empty()) {
        std::string folder = Folder();
        if (folder.empty()) {
            error = "no user data folder (neither XDG_DATA_HOME nor HOME is set)";
            return nullptr;
        }
        file = folder + "/save.db";
    }
    return SqliteStore::Open(file, error);
}

std::unique_ptr<SettingsStore> UserData::OpenHeadlessStore(const std::string& path, std::string& error) {
    if (path.empty()) return std::make_unique<MemoryStore>();
    return OpenStore(path, error);
}

}  // namespace rg
