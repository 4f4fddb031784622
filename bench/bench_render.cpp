// One busy 1920x1080 frame drawn by the software renderer: the play field in the middle of a fight
// (scenery, train, gun, enemies, bullets, seeds, effects, bars, texts) and the HUD.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "enemies/BaseEnemy.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "render/Renderer.h"
#include "render/TextCache.h"
#include "support/Figures.h"
#include "support/Process.h"

using namespace rg;

namespace {

void BM_RenderBusyFrame(benchmark::State& state) {
    Log::SetConsole(false);
    std::vector<std::string> errors;
    GameSession::Options options;
    options.dataDir = std::string(RG_SOURCE_DIR) + "/data";
    options.seed = 7;
    std::unique_ptr<GameSession> session = GameSession::Create(std::move(options), errors);
    if (!session) {
        state.SkipWithError("the data folder was refused");
        return;
    }
    session->world().store().SetInt("CurrentLevel", 3);
    session->Start();
    BotPlayer bot(BotPlayer::Kind::Nearest, 7);
    // Into the thick of a fight: half a dozen enemies or more on the field.
    auto busy = [&] {
        int n = 0;
        for (BaseEnemy* e : session->world().FindObjectsOfType<BaseEnemy>())
            n += !e->isDeath;
        return n >= 6;
    };
    while (session->world().time().time() < 120 && !(session->world().time().time() > 20 && busy())) {
        bot.Think(session->world());
        session->Step(GameSession::kFixedFrame);
    }
    const int w = 1920, h = 1080;
    // As `shot` draws: in the pixel layout of a desktop window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        Renderer renderer(sdl, surface);
        std::string error;
        renderer.LoadFont(TextCache::kDefaultFont, error);
        renderer.DrawFrame(session->world(), w, h);  // fonts and glyphs warmed up
        std::vector<double> ms;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            renderer.DrawFrame(session->world(), w, h);
            SDL_RenderPresent(sdl);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // RG_BENCH_SHOT=<file.png> keeps the measured frame, to compare pictures before and after a change.
        if (const char* out = std::getenv("RG_BENCH_SHOT")) {
            std::string e;
            Renderer::SavePng(sdl, w, h, out, e);
        }
        bench::Figures f(state);
        f.Add("frame_ms", bench::Quantile(ms, 0.5), "ms", bench::AtMost(12));
        state.counters["figures"] = renderer.worldPainter().drawnFigures();
        state.counters["ui_items"] = renderer.uiPainter().drawnItems();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
