/*
 * Lists the folders that may hold the game's data and picks the first with the level table in it;
 * the failure message walks the same list, so it names the very folders that were tried.
 */
#include "app/DataFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace rg {

namespace fs = std::filesystem;

std::vector<std::string> DataFolder::Candidates() {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the two folders relative to the executable are left out and
    // the others still apply.
    if (!ec) {
        const fs::path bin = exe.parent_path();
        out.push_back((bin / "data").lexically_normal().string());
        out.push_back((bin / ".." / "share" / "railguard" / "data").lexically_normal().string());
    }
#ifdef RG_INSTALL_DATA_DIR
    const std::string installed = fs::path(RG_INSTALL_DATA_DIR).lexically_normal().string();
    // Both paths are normalised, so comparing their text is enough to keep one folder from being
    // listed twice.
    if (std::find(out.begin(), out.end(), installed) == out.end()) out.push_back(installed);
#endif
    out.push_back((fs::current_path(ec) / "data").lexically_normal().string());
    return out;
}

std::string DataFolder::Find() {
    for (const std::string& dir : Candidates()) {
        std::error_code ec;
        // With `ec` an unreadable folder counts as no match instead of throwing.
        if (fs::is_regular_file(fs::path(dir) / "LD.csv", ec)) return dir;
    }
    return "";
}

std::string DataFolder::NotFoundMessage() {
    std::string text = "no data folder found; looked in:";
    for (const std::string& dir : Candidates())
        text += "\n  " + dir;
    text += "\nname one with --data DIR";
    return text;
}

}  // namespace rg
