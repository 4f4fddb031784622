#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace rgtest {

// The shipped data folder copied to a folder of this process and copy alone (ctest runs tests side by
// side), for tests that change a file and load the copy. Removed with the object.
class DataFolderCopy {
public:
    explicit DataFolderCopy(const std::string& tag) {
        dir_ =
            std::filesystem::temp_directory_path() / ("rg_" + tag + "_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::path(RG_SOURCE_DIR) / "data"))
            std::filesystem::copy(e.path(), dir_ / e.path().filename());
    }
    ~DataFolderCopy() { std::filesystem::remove_all(dir_); }
    DataFolderCopy(const DataFolderCopy&) = delete;
    DataFolderCopy& operator=(const DataFolderCopy&) = delete;

    std::string dir() const { return dir_.string(); }
    std::string Path(const std::string& file) const { return (dir_ / file).string(); }

    // Replaces the first `find` in `file` by `replace`; the 1-based line where it stood, 0 when absent.
    int Replace(const std::string& file, const std::string& find, const std::string& replace) {
        std::string text = Read(file);
        const size_t at = text.find(find);
        if (at == std::string::npos) return 0;
        const int line =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        text.replace(at, find.size(), replace);
        Write(file, text);
        return line;
    }
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / file, std::ios::binary) << text;
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(dir_ / file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path dir_;
};

}  // namespace rgtest
