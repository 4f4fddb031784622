// The level table's import at the scale of a big campaign: the authored levels of data/LD.csv repeated
// to 10,000 levels, read with nobody listening to the log's message level (as in play). Reports the time
// per import and the memory it takes per level beyond the file's text, both at its peak and once done.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "platform/log/Log.h"
#include "support/AllocCounter.h"
#include "support/Figures.h"
#include "support/Process.h"

namespace {

constexpr int kLevels = 10000;

// The header lines, then the authored levels over and over, each opening line renamed.
std::string BigTable() {
    std::ifstream in(std::string(RG_SOURCE_DIR) + "/data/LD.csv");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string out;
    for (size_t i = 0; i < 3 && i < lines.size(); ++i)
        out += lines[i] + "\n";
    std::vector<std::vector<std::string>> levels;
    for (size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        if (lines[i][0] != ',') levels.emplace_back();
        if (!levels.empty()) levels.back().push_back(lines[i]);
    }
    for (int l = 0; l < kLevels && !levels.empty(); ++l) {
        const std::vector<std::string>& level = levels[static_cast<size_t>(l) % levels.size()];
        out += "L" + std::to_string(l + 1) + level[0].substr(level[0].find(',')) + "\n";
        for (size_t i = 1; i < level.size(); ++i)
            out += level[i] + "\n";
    }
    return out;
}

void BM_ImportLevelTable(benchmark::State& state) {
    rg::Log::SetConsole(false);
    const std::string text = BigTable();
    const rg::LevelTableRules rules{3, 8};
    std::vector<double> ms;
    double peakPerLevel = 0, keptPerLevel = 0;
    int levels = 0;
    for (auto _ : state) {
        rg::LevelData data;
        rg::DataErrors errors("LD.csv");
        const int64_t before = bench::LiveBytes();
        bench::ResetPeakBytes();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = data.ImportCsv(text, "LD", rules, errors);
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError(errors.Report().c_str());
            return;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        levels = data.maxLevel();
        peakPerLevel = static_cast<double>(bench::PeakBytes() - before) / levels;
        keptPerLevel = static_cast<double>(bench::LiveBytes() - before) / levels;
    }
    bench::Figures f(state);
    f.Add("levels", levels, "");
    f.Add("file_bytes_per_level", static_cast<double>(text.size()) / levels, "B");
    f.Add("import_ms", bench::Quantile(ms, 0.5), "ms", bench::AtMost(50));
    f.Add("peak_bytes_per_level", peakPerLevel, "B", bench::AtMost(1024));
    f.Add("kept_bytes_per_level", keptPerLevel, "B", bench::AtMost(1024));
}
BENCHMARK(BM_ImportLevelTable)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
