#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace rgtest {

// A copy of the data folder that a test may break, in a folder of its own (tests run side by side).
struct DataCopy {
    std::filesystem::path dir;
    DataCopy() {
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / ("rg_data_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(dir);
        fs::copy(fs::path(RG_SOURCE_DIR) / "data", dir, fs::copy_options::recursive);
    }
    ~DataCopy() { std::filesystem::remove_all(dir); }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    // Replaces the first `from` in `file`; returns the line it was on.
    int Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir / file);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        const size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << from << " is not in " << file;
            return 0;
        }
        text.replace(at, from.size(), to);
        std::ofstream(dir / file) << text;
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }
    std::string Path(const std::string& file) const { return (dir / file).string(); }
};

}  // namespace rgtest
