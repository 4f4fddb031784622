// One busy frame drawn by the software renderer at 1920x1080 and 1280x720: the play field in the middle
// of a fight (scenery, train, gun, enemies, bullets, seeds, effects, bars, texts) and the HUD; and the same
// 1080p frame on a window's accelerated renderer where a display is there to open one.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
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

// Into the thick of a fight on level 3: half a dozen enemies or more on the field, the first time after
// `after` game seconds (after 20 inside a tunnel, after 60 on the open field under the sky).
std::unique_ptr<GameSession> BusySession(benchmark::State& state, int w, int h, float after = 20) {
    Log::SetConsole(false);
    std::vector<std::string> errors;
    GameSession::Options options;
    options.dataDir = std::string(RG_SOURCE_DIR) + "/data";
    options.seed = 7;
    options.screenSize =
        Vec2{static_cast<float>(w), static_cast<float>(h)};  // the world's camera and UI fit it
    std::unique_ptr<GameSession> session = GameSession::Create(std::move(options), errors);
    if (!session) {
        state.SkipWithError("the data folder was refused");
        return nullptr;
    }
    session->world().store().SetInt("CurrentLevel", 3);
    session->Start();
    BotPlayer bot(BotPlayer::Kind::Nearest, 7);
    auto busy = [&] {
        int n = 0;
        for (BaseEnemy* e : session->world().FindObjectsOfType<BaseEnemy>())
            n += !e->isDeath;
        return n >= 6;
    };
    while (session->world().time().time() < 120 && !(session->world().time().time() > after && busy())) {
        bot.Think(session->world());
        session->Step(GameSession::kFixedFrame);
    }
    return session;
}

// Draws the frame for each iteration; `finish` waits until the renderer has put it in its picture.
template <typename Finish>
void MeasureFrames(benchmark::State& state, const std::string& shot, const World& world, SDL_Renderer* sdl,
                   SDL_Surface* target, int w, int h, Finish finish, bench::Goal goal,
                   const std::string& note = {}) {
    Renderer renderer(sdl, target);
    std::string error;
    renderer.LoadFont(TextCache::kDefaultFont, error);
    renderer.DrawFrame(world, w, h);  // fonts, glyphs and glows warmed up
    finish();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.DrawFrame(world, w, h);
        finish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // RG_BENCH_SHOT=<path> keeps each measured 1080p frame as <path>.<shot>.png, to compare pictures
    // before and after a change.
    if (const char* out = std::getenv("RG_BENCH_SHOT"); out && w == 1920)
        Renderer::SavePng(sdl, w, h, std::string(out) + "." + shot + ".png", error);
    bench::Figures f(state);
    f.Add("frame_ms", bench::Quantile(ms, 0.5), "ms", goal);
    if (!note.empty()) f.Note(note);
    state.counters["figures"] = renderer.worldPainter().drawnFigures();
    state.counters["ui_items"] = renderer.uiPainter().drawnItems();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderBusyFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::unique_ptr<GameSession> session = BusySession(state, w, h, static_cast<float>(state.range(2)));
    if (!session) return;
    // As `shot` draws: in the pixel layout of a desktop window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    const std::string shot = "software-" + std::to_string(w) + "x" + std::to_string(h) + "-" +
                             std::to_string(state.range(2)) + "s";
    MeasureFrames(
        state, shot, session->world(), sdl, surface, w, h, [&] { SDL_RenderPresent(sdl); },
        w == 1920 ? bench::AtMost(12) : bench::Goal{});
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
// Width, height, and the game seconds before the first busy moment taken.
BENCHMARK(BM_RenderBusyFrame)
    ->Args({1920, 1080, 20})
    ->Args({1280, 720, 20})
    ->Args({1920, 1080, 60})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A hidden window's accelerated renderer (OpenGL or OpenGL ES, whichever SDL picks). Where the only
// driver is a software one (Mesa's llvmpipe under Xvfb) the figure is that driver's, and the label says so.
void BM_RenderBusyFrameAccelerated(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    const int w = 1920, h = 1080;
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    std::unique_ptr<GameSession> session = sdl ? BusySession(state, w, h) : nullptr;
    if (!sdl) state.SkipWithError("no accelerated renderer");
    if (session) {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(sdl, &info);
        std::string note =
            std::string("renderer ") + info.name + " (video " + SDL_GetCurrentVideoDriver() + ")";
        // Where the driver draws on the processor (no graphics card) the 4 ms goal does not apply.
        std::string driver;
        const bool noCard = Renderer::DrawsOnProcessor(sdl, &driver);
        if (!driver.empty()) note += " on " + driver;
        if (noCard) note += ": drawn on the processor, no graphics card, goal not applicable";
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        // Reading a pixel back waits until the driver has drawn everything sent.
        MeasureFrames(
            state, "accelerated", session->world(), sdl, nullptr, ow, oh,
            [&] { SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4); },
            noCard ? bench::Goal{} : bench::AtMost(4), note);
    }
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RenderBusyFrameAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();

// As `play` draws where the only GL driver draws on the processor: the software renderer on a hidden
// window, into the window's surface, presented.
void BM_RenderBusyFrameWindowSoftware(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    const int w = 1920, h = 1080;
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as `play` sets it
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    std::unique_ptr<GameSession> session = sdl && surface ? BusySession(state, w, h) : nullptr;
    if (!sdl || !surface) state.SkipWithError("no software renderer on a window");
    if (session)
        MeasureFrames(
            state, "window-software", session->world(), sdl, surface, w, h, [&] { SDL_RenderPresent(sdl); },
            bench::Goal{},
            std::string("video ") + SDL_GetCurrentVideoDriver() + ", surface " +
                SDL_GetPixelFormatName(surface->format->format));
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_RenderBusyFrameWindowSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
