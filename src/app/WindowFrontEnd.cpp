#include "app/WindowFrontEnd.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <ctime>
#include <iostream>

#include "app/GameSession.h"
#include "app/UserData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "render/Renderer.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Esc: closes the pause popup when it is open, else presses the HUD's pause button when it can be pressed.
void TogglePause() {
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    if (ui->pausePopup && ui->pausePopup->isOpen()) {
        if (ui->pausePopup->continueButton) ui->pausePopup->continueButton->Click();
        return;
    }
    if (ui->inGamePopup && ui->inGamePopup->pauseButton && !ui->barrierShown())
        ui->inGamePopup->pauseButton->Click();
}

std::string ScreenshotPath() {
    std::string folder = UserData::Folder();
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return (folder.empty() ? std::string(".") : folder) + "/screenshot-" + stamp + ".png";
}

}  // namespace

int WindowFrontEnd::Run(const PlayOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "play: no display: " << SDL_GetError() << "\n";
        return 1;
    }
    std::string folder = UserData::Folder();
    if (!folder.empty()) Log::SetFile(folder + "/railguard.log");
    Log::SetConsole(false);

    GameSession::Options session;
    session.dataDir = options.dataDir;
    session.seed = options.seed;
    std::string error;
    session.store = UserData::OpenStore(options.save, error);
    if (!session.store) {
        std::cerr << "play: cannot open the save: " << error << "\n";
        SDL_Quit();
        return 1;
    }

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("railguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(options.size.x), static_cast<int>(options.size.y), flags);
    if (!window) {
        std::cerr << "play: cannot open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        std::cerr << "play: no renderer: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    session.screenSize = {static_cast<float>(w), static_cast<float>(h)};

    std::vector<std::string> errors;
    std::unique_ptr<GameSession> game = GameSession::Create(std::move(session), errors);
    if (!game) {
        for (const std::string& e : errors)
            std::cerr << e << "\n";
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    World& world = game->world();

    // Sound: the device when there is one, else the silent backend stays.
    SynthRecipes recipes;
    std::vector<std::string> recipeErrors;
    SynthRecipes::Load(options.dataDir, recipeErrors, recipes);
    for (const std::string& e : recipeErrors)
        Log::Warning("{}", e);
    std::string why;
    if (auto audio = SdlAudioBackend::Open(std::move(recipes), why))
        AudioSystem::Of(world).SetBackend(std::move(audio));
    else
        Log::Message("No audio device ({}); playing silent", why);

    Renderer renderer(sdl);
    if (!renderer.LoadFont(TextCache::kDefaultFont, error))
        Log::Warning("No font, text is not drawn: {}", error);
    game->Start();

    // The finger: the mouse with its left button, or a touch. Screen pixels from the bottom-left.
    auto post = [&](PointerEvent::Type type, int id, float x, float y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = static_cast<float>(w) / static_cast<float>(std::max(1, ww));
        float sy = static_cast<float>(h) / static_cast<float>(std::max(1, wh));
        world.input().Post(PointerEvent{type, id, {x * sx, static_cast<float>(h) - y * sy}});
    };
    auto postTouch = [&](PointerEvent::Type type, const SDL_TouchFingerEvent& f) {
        int id = 1 + static_cast<int>(f.fingerId % 8);
        world.input().Post(
            PointerEvent{type, id, {f.x * static_cast<float>(w), (1 - f.y) * static_cast<float>(h)}});
    };

    bool running = true, mouseDown = false, minimized = false;
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        SDL_GetRendererOutputSize(sdl, &w, &h);
                        game->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
                    } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        minimized = true;
                        world.SetApplicationPause(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimized) {
                        minimized = false;
                        world.SetApplicationPause(false);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                        mouseDown = true;
                        post(PointerEvent::Type::Down, 0, static_cast<float>(e.button.x),
                             static_cast<float>(e.button.y));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown)
                        post(PointerEvent::Type::Drag, 0, static_cast<float>(e.motion.x),
                             static_cast<float>(e.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                        mouseDown) {
                        mouseDown = false;
                        post(PointerEvent::Type::Up, 0, static_cast<float>(e.button.x),
                             static_cast<float>(e.button.y));
                    }
                    break;
                case SDL_FINGERDOWN:
                    postTouch(PointerEvent::Type::Down, e.tfinger);
                    break;
                case SDL_FINGERMOTION:
                    postTouch(PointerEvent::Type::Drag, e.tfinger);
                    break;
                case SDL_FINGERUP:
                    postTouch(PointerEvent::Type::Up, e.tfinger);
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_ESCAPE) {
                        world.input().Post(KeyEvent{"Escape", true});
                        TogglePause();
                    } else if (e.key.keysym.sym == SDLK_F12) {
                        world.input().Post(KeyEvent{"F12", true});
                        std::string path = ScreenshotPath();
                        renderer.DrawFrame(world, w, h);
                        if (Renderer::SavePng(sdl, w, h, path, error))
                            Log::Message("Screenshot saved to {}", path);
                        else
                            Log::Error("Screenshot failed: {}", error);
                    } else if (e.key.keysym.sym == SDLK_SPACE) {
                        world.input().Post(KeyEvent{"Space", true});
                    }
                    break;
                case SDL_KEYUP:
                    if (e.key.keysym.sym == SDLK_ESCAPE) world.input().Post(KeyEvent{"Escape", false});
                    if (e.key.keysym.sym == SDLK_SPACE) world.input().Post(KeyEvent{"Space", false});
                    break;
                default:
                    break;
            }
        }

        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        game->Step(static_cast<float>(std::clamp(dt, 0.0, 0.1)));
        renderer.DrawFrame(world, w, h);
        SDL_RenderPresent(sdl);

        // A steady 60 frames per second, with or without vertical sync.
        double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }

    world.Quit();
    world.store().Save();
    game.reset();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace rg
