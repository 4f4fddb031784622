// Whole-process figures of the built `railguard`, as a player or a script meets them: how long a
// headless command takes from exec to its main against /bin/true (and which libraries it loads), and the
// whole campaign simulated by one process, start-up included, with its peak memory. Each figure is the
// median of several runs interleaved with its reference, so that the shared machine's noise falls on both.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "scene/DataLoader.h"
#include "support/Figures.h"
#include "support/Process.h"

namespace {

const std::string kRailguard = RG_RAILGUARD_PATH;
const std::string kData = std::string(RG_SOURCE_DIR) + "/data";

int CountLines(const std::string& text, const std::string& containing) {
    int n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        n += line.find(containing) != std::string::npos;
    return n;
}

// A headless command that returns from main at once (its help) against /bin/true: what is left is the
// loader's work before main and the command line's set-up.
void BM_HeadlessStartUp(benchmark::State& state) {
    const std::vector<std::string> headless = {kRailguard, "sim", "--help"};
    const std::vector<std::string> reference = {"/bin/true"};
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            theirs.push_back(bench::RunProcess(reference).wallMs);
            bench::ProcessRun run = bench::RunProcess(headless);
            if (run.exitCode != 0) {
                state.SkipWithError("railguard sim --help failed");
                return;
            }
            ours.push_back(run.wallMs);
        }
    }
    const std::string libraries =
        bench::RunProcess({kRailguard, "sim", "--help"}, true, {"LD_TRACE_LOADED_OBJECTS=1"}).out;
    const double median = bench::Quantile(ours, 0.5), reference_ = bench::Quantile(theirs, 0.5);
    bench::Figures f(state);
    f.Add("exec_to_main_ms", median - reference_, "ms", bench::AtMost(3));
    f.Add("railguard_ms", median, "ms");
    f.Add("bin_true_ms", reference_, "ms");
    f.Add("shared_libs", CountLines(libraries, "=>"), "");
    f.Add("sdl_libs", CountLines(libraries, "libSDL2"), "", bench::AtMost(0));
}
BENCHMARK(BM_HeadlessStartUp)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// `railguard validate` on the data folder: start-up and every catalogue read and checked.
void BM_ValidateProcess(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state)
        for (int i = 0; i < 30; ++i)
            ms.push_back(bench::RunProcess({kRailguard, "validate", kData}).wallMs);
    bench::Figures f(state);
    f.Add("validate_ms", bench::Quantile(ms, 0.5), "ms");
}
BENCHMARK(BM_ValidateProcess)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every level of the table played by one `railguard sim` process from a fresh save.
void BM_CampaignProcess(benchmark::State& state) {
    rg::Log::SetConsole(false);
    rg::DataLoader::Result loaded = rg::DataLoader::Load(kData);
    if (!loaded.data) {
        state.SkipWithError("the data folder did not load");
        return;
    }
    const int levels = loaded.data->levelData.maxLevel();
    std::vector<double> ms;
    double gameSeconds = 0, peakMb = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            bench::ProcessRun run = bench::RunProcess(
                {kRailguard, "sim", "--levels", std::to_string(levels), "--seed", "7", "--fresh"}, true);
            if (run.exitCode != 0) {
                state.SkipWithError("railguard sim failed");
                return;
            }
            // The summary: "N levels: W won, L lost; S game seconds, ..."
            const size_t at = run.out.rfind(" game seconds");
            const size_t from = run.out.rfind("; ", at);
            if (at == std::string::npos || from == std::string::npos) {
                state.SkipWithError("no summary line in the sim's report");
                return;
            }
            gameSeconds = std::atof(run.out.c_str() + from + 2);
            ms.push_back(run.wallMs);
            peakMb = std::max(peakMb, run.peakMb);
        }
    }
    const double wallMs = bench::Quantile(ms, 0.5);
    bench::Figures f(state);
    f.Add("levels", levels, "");
    f.Add("game_s", gameSeconds, "s");
    f.Add("wall_ms", wallMs, "ms");
    f.Add("game_s_per_wall_s", gameSeconds / (wallMs / 1000), "", bench::AtLeast(5000));
    f.Add("peak_MB", peakMb, "MB", bench::AtMost(32));
}
BENCHMARK(BM_CampaignProcess)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
