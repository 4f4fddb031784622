// Every input the fuzzer ever found fault with (fuzz/regressions/<target>/), and the seeds it starts
// from, run through the same loaders as in the fuzzer: none may crash, leak or break a loader's promise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzTargets.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The inputs a target is known by: its seeds from the data folder and fuzz/seeds, and its kept findings.
std::vector<fs::path> KnownInputs(const fuzz::Target& target) {
    std::vector<fs::path> inputs;
    for (const std::string& file : target.seedFiles)
        inputs.push_back(fs::path(fuzz::DataFolder()) / file);
    for (const char* kept : {"seeds", "regressions"}) {
        const fs::path dir = fs::path(RG_SOURCE_DIR) / "fuzz" / kept / target.name;
        if (fs::is_directory(dir))
            for (const fs::directory_entry& e : fs::directory_iterator(dir))
                if (e.is_regular_file()) inputs.push_back(e.path());
    }
    return inputs;
}

TEST(FuzzRegression, EveryKeptInputAndSeedRunsCleanThroughItsTarget) {
    fuzz::SetDataFolder(std::string(RG_SOURCE_DIR) + "/data");
    int inputs = 0;
    for (const fuzz::Target& target : fuzz::Targets())
        for (const fs::path& input : KnownInputs(target)) {
            SCOPED_TRACE(target.name + " " + input.string());
            fuzz::Run(target, ReadAll(input));
            ++inputs;
        }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace rg
