/*
 * Runs the game in an SDL window. Run checks the options, opens the window and then the game, and
 * hands over to Loop, which turns SDL events into game input, steps the world by the measured
 * time, and draws and presents until the window closes or a script ends the run. The recorder is
 * told of resizes, pauses, ad closings and steps beside the game itself, so that a session can be
 * written out for replay. Pointer positions come in window units or fractions and are converted to
 * renderer pixels before the game sees them.
 */
#include "app/WindowFrontEnd.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <optional>

#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/PauseKey.h"
#include "app/Recorder.h"
#include "app/SaveFailureNotice.h"
#include "app/ShotScreens.h"
#include "app/UserData.h"
#include "app/WindowScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/services/AdScreen.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Button.h"
#include "render/AdPanelPainter.h"
#include "render/Renderer.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

// The shortest time Loop lets a frame take; it sleeps away what is left.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Falls back to the working directory when there is no data folder. The ".png" ending matters:
// SaveScreenshot cuts those four characters off to name the recording.
std::string ScreenshotPath() {
    std::string folder = UserData::Folder();
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return (folder.empty() ? std::string(".") : folder) + "/screenshot-" + stamp + ".png";
}

// One run of the game in a window: open the window, then the game, then input, step and present each
// frame until the window closes.
class WindowRun {
public:
    explicit WindowRun(const PlayOptions& options) : options_(options) {}
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    int Run();

private:
    bool OpenWindow();
    bool OpenGame();
    std::unique_ptr<SettingsStore> OpenStore(std::string& error) const;
    bool ReachScreen();
    void StartSound();
    void Loop();
    bool PollInput();  // false once the window is closed
    void OnWindowEvent(const SDL_WindowEvent& e);
    void OnMouseButton(const SDL_MouseButtonEvent& e, bool down);
    void OnMouseMotion(const SDL_MouseMotionEvent& e);
    void OnTouch(const SDL_TouchFingerEvent& f, PointerEvent::Type type);
    void OnKey(const SDL_KeyboardEvent& e, bool down);
    // Window coordinates from the top-left to screen pixels from the bottom-left.
    void PostPointer(PointerEvent::Type type, int id, float x, float y);
    void SaveScreenshot();
    void StepAndPresent(double dt);
    // The frame into the window's renderer (not presented).
    void DrawFrame();
    // A full-screen ad takes every touch; true when it did (a tap on its close button closes it).
    bool AdTakes(PointerEvent::Type type, float x, float y);

    // A reference, not a copy: the caller's options must outlive the run.
    const PlayOptions& options_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::string rendererNote_;    // why the window draws with the software renderer, when it was chosen
    int width_ = 0, height_ = 0;  // the renderer's output in pixels
    std::unique_ptr<GameSession> game_;
    std::unique_ptr<Renderer> renderer_;
    SaveFailureNotice saveNotice_;
    std::optional<BotPlayer> bot_;
    SdlAudioBackend* audio_ = nullptr;  // owned by the world's audio
    // True from a left press until its release. Mouse motion is passed on as a drag only in
    // between, and a release without a press is dropped.
    bool mouseDown_ = false;
    // Tells a return from the minimized state apart from other restores, which must not unpause
    // the game.
    bool minimized_ = false;
    // The session so far, kept beside each screenshot and written to --record at the end.
    Recorder recorder_;
    std::optional<WindowScript> script_;
    // The frame number given to the script. It stands still without one, since the test in Loop
    // then skips the increment.
    int64_t loopFrames_ = 0;
};

// The order matters: the renderer was built on `sdl_`, and the game's world owns the SDL audio
// backend, so both must go before SDL itself is shut down. Left to the members' own destruction
// they would go after SDL_Quit. Each SDL handle is tested because a failed start can leave any of
// them unset.
WindowRun::~WindowRun() {
    recorder_.Detach();  // before the game it taps goes
    renderer_.reset();
    game_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

// Returns 0 after a normal session and 1 when an option is wrong, the start fails or the recording
// cannot be written. The options are checked first, so a mistyped name is reported before a window
// appears.
int WindowRun::Run() {
    if (!options_.bot.empty()) {
        BotPlayer::Kind kind;
        if (!BotPlayer::ParseKind(options_.bot, kind)) {
            std::cerr << "play: unknown bot \"" << options_.bot << "\" (known: " << BotPlayer::KindNames()
                      << ")\n";
            return 1;
        }
        bot_.emplace(kind, options_.seed);
    }
    if (!options_.script.empty()) {
        std::string error;
        if (!script_.emplace().Load(options_.script, error)) {
            std::cerr << "play: " << error << "\n";
            return 1;
        }
    }
    if (!options_.screen.empty() && !ShotScreens::Known(options_.screen)) {
        std::cerr << "play: no screen called " << options_.screen << " (known: " << ShotScreens::Names()
                  << ")\n";
        return 1;
    }
    if (!options_.screen.empty() && !options_.record.empty()) {
        std::cerr << "play: --screen and --record do not go together (a recording starts where the game "
                     "starts)\n";
        return 1;
    }
    // OpenGame needs the renderer and output size that OpenWindow sets, so the order is fixed; a
    // failed window skips the game.
    if (!OpenWindow() || !OpenGame()) return 1;
    Loop();
    World& world = game_->world();
    // Quit comes before Save, so that a change made to the store while quitting is written too.
    world.Quit();
    world.store().Save();
    if (!options_.record.empty()) {
        std::string error;
        recorder_.Mark();
        if (!recorder_.Write(options_.record, error)) {
            std::cerr << "play: " << error << "\n";
            return 1;
        }
        Log::Message("Recording saved to {}", options_.record);
    }
    return 0;
}

// Tries an accelerated renderer first and a software one second. On failure it returns without
// undoing anything, since the destructor releases whatever was made.
bool WindowRun::OpenWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "play: no display: " << SDL_GetError() << "\n";
        return false;
    }
    sdlStarted_ = true;
    // With high DPI allowed the window's size and the renderer's output can differ, such as an
    // 800x600 window over 1600x1200 pixels. That is why the output size is asked for below and
    // mouse positions are scaled.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("railguard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(options_.size.x), static_cast<int>(options_.size.y), flags);
    if (!window_) {
        std::cerr << "play: cannot open a window: " << SDL_GetError() << "\n";
        return false;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // A GL driver drawing on the processor, with no graphics card (Mesa's llvmpipe), takes three to five
    // times as long over a busy frame as the software renderer blending straight into the window.
    std::string driver;
    if (sdl_ && Renderer::DrawsOnProcessor(sdl_, &driver)) {
        // A window can have one renderer at a time, so this one must go before the software
        // renderer is created.
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
        rendererNote_ =
            "the GL driver " + driver + " draws on the processor: the software renderer draws instead";
    }
    // Reached both when no accelerated renderer could be made and when one was given up above;
    // only the second case leaves a note.
    if (!sdl_) {
        // Its picture goes to the window as it is, not uploaded through the GL driver once more.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
        std::cerr << "play: no renderer: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    return true;
}

// The data first, then the save: a refused data folder leaves the save alone.
bool WindowRun::OpenGame() {
    std::string error;
    // Without a log file the game still runs; the failure is just printed.
    if (std::string folder = UserData::Folder();
        !folder.empty() && !Log::SetFile(folder + "/railguard.log", error))
        std::cerr << "play: no log file: " << error << "\n";
    Log::SetConsole(false);
    // The note waits until here because OpenWindow runs before the log file is set.
    if (!rendererNote_.empty()) Log::Message("Renderer: {}", rendererNote_);

    GameSession::Options session;
    session.dataDir = options_.dataDir;
    session.seed = options_.seed;
    session.screenSize = {static_cast<float>(width_), static_cast<float>(height_)};
    session.device = options_.device;
    session.playerClosesAds = !bot_;  // a bot in the window watches them, as the headless player does
    if (std::string folder = UserData::Folder(); !folder.empty())
        session.analyticsLog = folder + "/analytics.jsonl";
    std::vector<std::string> errors;
    // From here the data has been read and the world exists. A refusal prints every error and ends
    // the start before any save is opened.
    game_ = GameSession::Create(std::move(session), errors);
    if (!game_) {
        for (const std::string& e : errors)
            std::cerr << e << "\n";
        return false;
    }
    std::unique_ptr<SettingsStore> store = OpenStore(error);
    if (!store) {
        std::cerr << "play: cannot open the save: " << error << "\n";
        return false;
    }
    // The store must be in place before Start, and before the screen's preparation below, which
    // works on this same store.
    game_->world().SetStore(std::move(store));

    // Needs the world, whose audio takes the backend, so it cannot come before the game is
    // created.
    StartSound();
    renderer_ = std::make_unique<Renderer>(sdl_);
    if (!renderer_->LoadFont(TextCache::kDefaultFont, error))
        Log::Warning("No font, text is not drawn: {}", error);
    if (!options_.screen.empty()) {
        // Reached off the recorded clock: such a session makes no recording.
        ShotScreens::Prepare(options_.screen, game_->world().store());
        // Started after Prepare, so the game begins with the store as Prepare left it.
        game_->Start();
        return ReachScreen();
    }
    // Begin takes the same data folder, seed, device and ad rule as the session above; keep the
    // two in step, or the recording will describe a different session. Begin and Started bracket
    // Start.
    recorder_.Begin(*game_, options_.dataDir, options_.seed, options_.device, !bot_);
    game_->Start();
    recorder_.Started();
    return true;
}

// A screen to open on is reached on a copy of the save, so that getting there changes no progress.
std::unique_ptr<SettingsStore> WindowRun::OpenStore(std::string& error) const {
    // Three cases: without a screen the player's real save is opened, for a screen alone a fresh
    // store in memory, and for a screen with a save a copy of that save.
    if (options_.screen.empty()) return UserData::OpenStore(options_.save, error);
    if (options_.save.empty()) return std::make_unique<MemoryStore>();
    return SqliteStore::ReadCopy(options_.save, error);
}

// Played on the fixed clock before the first frame shows, by the bot `shot` uses.
bool WindowRun::ReachScreen() {
    // A bot of its own, apart from `bot_`, so a screen can be reached and then handed to a human
    // player. Its aim is released on success because it ceases to exist when this method returns.
    BotPlayer bot(BotPlayer::Kind::Nearest, options_.seed);
    std::string why;
    if (ShotScreens::Reach(options_.screen, *game_, bot, options_.screenSeconds, why)) {
        bot.ReleaseAim(game_->world());
        std::cout << "play: on the " << options_.screen << " screen" << std::endl;
        return true;
    }
    std::cerr << "play: " << why << "\n";
    return false;
}

// The device when there is one, else the silent backend stays.
void WindowRun::StartSound() {
    // Recipe errors are logged as warnings and do not stop the start; the backend is opened with
    // the recipes as Load left them.
    SynthRecipes recipes;
    std::vector<std::string> recipeErrors;
    SynthRecipes::Load(options_.dataDir, recipeErrors, recipes);
    for (const std::string& e : recipeErrors)
        Log::Warning("{}", e);
    std::string why;
    if (auto audio = SdlAudioBackend::Open(std::move(recipes), why)) {
        // The raw pointer is taken before the move below empties `audio`. It is kept for the Flush
        // after each frame and stays null when there is no device.
        audio_ = audio.get();
        // A recording that cannot be started is reported, and the sound plays on without it.
        if (!options_.wav.empty() && !audio_->Record(options_.wav))
            std::cerr << "play: cannot write " << options_.wav << "\n";
        AudioSystem::Of(game_->world()).SetBackend(std::move(audio));
    } else {
        Log::Message("No audio device ({}); playing silent", why);
        if (!options_.wav.empty()) std::cerr << "play: no audio device, nothing to record: " << why << "\n";
    }
}

// Each step gets the time from the start of the previous frame to the start of this one, so
// drawing and sleeping are both counted. The first step is close to zero.
void WindowRun::Loop() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // The script goes first, so events it puts in SDL's queue are handled by PollInput in the same
    // frame. The loop ends when Push returns true or the window is closed.
    while (!(script_ && script_->Push(loopFrames_++, SDL_GetWindowID(window_))) && PollInput()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        StepAndPresent(static_cast<double>(now - last) / static_cast<double>(frequency));
        last = now;
        // A steady 60 frames per second, with or without vertical sync.
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        // A frame that took 10 ms leaves 6.67 ms, cut to a 6 ms delay. The lost fraction does no
        // harm to the game's clock, because the next step is measured, not assumed. Time spent
        // waiting for vertical sync is already in `spent`, so the two waits do not add up.
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }
}

// Empties the whole queue before the frame is stepped, so several events can fall into one step. A
// quit returns at once and leaves later events unread.
bool WindowRun::PollInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                OnWindowEvent(e.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                OnMouseButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            case SDL_MOUSEMOTION:
                OnMouseMotion(e.motion);
                break;
            case SDL_FINGERDOWN:
                OnTouch(e.tfinger, PointerEvent::Type::Down);
                break;
            case SDL_FINGERMOTION:
                OnTouch(e.tfinger, PointerEvent::Type::Drag);
                break;
            case SDL_FINGERUP:
                OnTouch(e.tfinger, PointerEvent::Type::Up);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                OnKey(e.key, e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
    return true;
}

void WindowRun::OnWindowEvent(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Asked of the renderer, since the event carries window units and the game needs pixels.
        SDL_GetRendererOutputSize(sdl_, &width_, &height_);
        recorder_.Resized({static_cast<float>(width_), static_cast<float>(height_)});
        game_->SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
    } else if (e.event == SDL_WINDOWEVENT_MINIMIZED) {
        minimized_ = true;
        recorder_.AppPaused(true);
        game_->world().SetApplicationPause(true);
    } else if (e.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
        // SDL also sends RESTORED when a maximized window goes back to its normal size, hence the
        // test of `minimized_`.
        minimized_ = false;
        recorder_.AppPaused(false);
        game_->world().SetApplicationPause(false);
    }
}

// The finger: the mouse with its left button (touches arrive on their own as well).
void WindowRun::OnMouseButton(const SDL_MouseButtonEvent& e, bool down) {
    // SDL can make mouse events out of touches; letting them through would post every touch twice,
    // once here and once from OnTouch.
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    // A release whose press was not seen here must not reach the game as an Up without a Down.
    if (!down && !mouseDown_) return;
    mouseDown_ = down;
    const PointerEvent::Type type = down ? PointerEvent::Type::Down : PointerEvent::Type::Up;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Scaled to pixels but still measured from the top, as AdTakes expects. In an 800-wide window
    // with 1600 pixels of output, x = 200 becomes 400. PostPointer below gets the unscaled
    // position because it does its own scaling and flips y.
    const float px =
        static_cast<float>(e.x) * static_cast<float>(width_) / static_cast<float>(std::max(1, ww));
    const float py =
        static_cast<float>(e.y) * static_cast<float>(height_) / static_cast<float>(std::max(1, wh));
    if (AdTakes(type, px, py)) return;
    PostPointer(type, 0, static_cast<float>(e.x), static_cast<float>(e.y));
}

void WindowRun::OnMouseMotion(const SDL_MouseMotionEvent& e) {
    // Tests the ad directly because a drag cannot close it; while an ad shows, mouse drags are
    // dropped.
    if (e.which != SDL_TOUCH_MOUSEID && mouseDown_ && !Services::Of(game_->world()).screen().showing())
        PostPointer(PointerEvent::Type::Drag, 0, static_cast<float>(e.x), static_cast<float>(e.y));
}

void WindowRun::OnTouch(const SDL_TouchFingerEvent& f, PointerEvent::Type type) {
    // The mouse is pointer 0, so fingers start at 1: finger 10 gives 1 + 10 % 8 = 3.
    const int id = 1 + static_cast<int>(f.fingerId % 8);
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // SDL gives touches as fractions of the window from the top-left. The ad test takes y from the
    // top, the game takes it from the bottom, hence `1 - f.y` below.
    if (AdTakes(type, f.x * w, f.y * h)) return;
    game_->world().input().Post(PointerEvent{type, id, {f.x * w, (1 - f.y) * h}});
}

void WindowRun::PostPointer(PointerEvent::Type type, int id, float x, float y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The floor of 1 keeps a window reported with no size from dividing by zero.
    const float sx = static_cast<float>(width_) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(height_) / static_cast<float>(std::max(1, wh));
    // For an 800x600 window over 1600x1200 pixels, the point (100, 50) becomes (200, 1200 - 100) =
    // (200, 1100).
    game_->world().input().Post(PointerEvent{type, id, {x * sx, static_cast<float>(height_) - y * sy}});
}

void WindowRun::OnKey(const SDL_KeyboardEvent& e, bool down) {
    // Holding a key down makes SDL repeat the press; one press counts once.
    if (down && e.repeat) return;
    Input& input = game_->world().input();
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
            input.Post(KeyEvent{"Escape", down});
            // On the press alone, so the release does not trigger it a second time.
            if (down) PauseKey::Press();
            break;
        case SDLK_SPACE:
            input.Post(KeyEvent{"Space", down});
            break;
        case SDLK_F12:
            // Only the press is posted and takes a picture; the release is ignored.
            if (!down) break;
            input.Post(KeyEvent{"F12", true});
            SaveScreenshot();
            break;
        default:
            break;
    }
}

void WindowRun::SaveScreenshot() {
    const std::string path = ScreenshotPath();
    std::string error;
    // Drawn again because SDL does not keep the back buffer's content after a present, and this
    // runs during input, after the last frame was shown.
    DrawFrame();
    if (Renderer::SavePng(sdl_, width_, height_, path, error))
        Log::Message("Screenshot saved to {}", path);
    else
        Log::Error("Screenshot failed: {}", error);
    // The session up to this moment beside the picture: a bug report carries both, and `railguard
    // replay` plays it to the same frame.
    if (!options_.screen.empty()) return;
    // The picture's path with ".png" cut off, so both files share one name.
    const std::string replay = path.substr(0, path.size() - 4) + ".replay";
    recorder_.Mark();
    if (recorder_.Write(replay, error))
        Log::Message("Recording saved to {}", replay);
    else
        Log::Error("Recording failed: {}", error);
}

bool WindowRun::AdTakes(PointerEvent::Type type, float x, float y) {
    AdScreen& screen = Services::Of(game_->world()).screen();
    if (!screen.showing()) return false;
    const SDL_FRect close = AdPanelPainter::CloseButton(width_, height_);
    // The ad closes on the release, and that release is swallowed as well, so the same tap cannot
    // also press something in the game beneath. A touch outside the button is taken without
    // effect.
    if (type == PointerEvent::Type::Up && x >= close.x && x <= close.x + close.w && y >= close.y &&
        y <= close.y + close.h) {
        // The closing is recorded by itself because the tap never reaches the game's input.
        recorder_.AdClosed();
        screen.Close();
    }
    return true;
}

void WindowRun::DrawFrame() {
    // The software renderer draws into the window's surface, which a resize replaces.
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Fetched for every frame, since a surface kept from before a resize would no longer be valid.
    // With an accelerated renderer the target is null.
    renderer_->SetTarget(software ? SDL_GetWindowSurface(window_) : nullptr);
    renderer_->DrawFrame(game_->world(), width_, height_);
}

// One frame: the bot acts first so that its input counts in this very step, then the world moves,
// and the picture shows the result.
void WindowRun::StepAndPresent(double dt) {
    if (bot_) bot_->Think(game_->world());
    // A long gap is cut to a tenth of a second: after a stall of 3 s the game moves on by 0.1 s
    // instead of leaping ahead.
    const float step = static_cast<float>(std::clamp(dt, 0.0, 0.1));
    // The recorder gets the clamped step, the same value the game is stepped with; the raw time
    // would make a replay drift.
    recorder_.BeforeStep(step);
    game_->Step(step);
    recorder_.AfterStep();
    saveNotice_.Check(game_->world());
    DrawFrame();
    SDL_RenderPresent(sdl_);
    // Null when the game plays silent.
    if (audio_) audio_->Flush();
}

}  // namespace

int WindowFrontEnd::Run(const PlayOptions& options) {
    // A local object, so the window, the game and SDL are torn down on every way out of Run,
    // failed starts included.
    WindowRun run(options);
    return run.Run();
}

}  // namespace rg
