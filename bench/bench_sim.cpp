// The headless simulator on the fixed clock: a whole level played by the bot, as fast as it goes.
// Reports game seconds simulated per wall second (goal: at least 2000) and the process's peak memory
// (goal: at most 64 MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/GameSession.h"
#include "app/Simulator.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

using namespace rg;

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_SimWholeLevel(benchmark::State& state) {
    Log::SetConsole(false);
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0;
    int levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> errors;
        GameSession::Options options;
        options.dataDir = std::string(RG_SOURCE_DIR) + "/data";
        options.seed = 7;
        std::unique_ptr<GameSession> session = GameSession::Create(std::move(options), errors);
        if (!session) {
            state.SkipWithError("the data folder was refused");
            return;
        }
        session->world().store().SetInt("CurrentLevel", level);
        state.ResumeTiming();
        Simulator::Options run;
        run.levels = 1;
        run.seed = 7;
        Simulator::Report report = Simulator::Run(*session, run);
        gameSeconds += report.seconds();
        levels += static_cast<int>(report.levels.size());
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s_per_level"] = levels > 0 ? gameSeconds / levels : 0;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_SimWholeLevel)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
