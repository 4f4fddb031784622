/*
 * Sets up a headless session from the options, plays it to the wanted moment and writes that one
 * frame as a PNG. Run checks the arguments before opening anything, then either lets the bot play
 * for the given seconds or has ShotScreens reach a named screen. The unlock popup and an ad can
 * follow, in that order, on the same session. SavePicture does the drawing and needs nothing from
 * Run but a world, a size and a path.
 */
#include "app/ShotFrontEnd.h"

#include <SDL2/SDL.h>

#include <ostream>

#include "app/BotPlayer.h"
#include "app/GameSession.h"
#include "app/HeadlessGame.h"
#include "app/ShotScreens.h"
#include "platform/services/AdMediation.h"
#include "platform/services/AdScreen.h"
#include "platform/services/Services.h"
#include "progression/TrainGunProcess.h"
#include "render/Renderer.h"
#include "render/TextCache.h"
#include "services/ISAdsManager.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

// Plays on until the unlock popup has presented its reward and its claim button, half a second on.
bool PlayUntilUnlockPopup(GameSession& game, BotPlayer& bot) {
    // 108,000 frames, or half an hour at 60 a second; a level that presents no reward ends the
    // search there.
    constexpr int64_t kMaxFrames = 60 * 60 * 30;
    World& world = game.world();
    for (int64_t frame = 0; frame < kMaxFrames; ++frame) {
        UiManager* ui = UiManager::Instance();
        TrainGunProcess* popup = ui ? ui->trainGunProcess.get() : nullptr;
        if (popup && popup->isOpen() && popup->rewardShown()) {
            for (int settle = 0; settle < 30; ++settle)  // the claim button settles; nothing is tapped
                game.Step(GameSession::kFixedFrame);
            // Asked again because the popup may have closed during the 30 settling frames.
            return popup->isOpen();
        }
        bot.Think(world);
        game.Step(GameSession::kFixedFrame);
    }
    return false;
}

// Asks for an ad as a placement would and plays on until it shows: a rewarded video two seconds in, an
// interstitial one second in, or (on a device without videos) the notice after the wait.
bool ShowAd(GameSession& game, const std::string& kind) {
    World& world = game.world();
    ISAdsManager* ads = ISAdsManager::Instance();
    if (!ads) return false;
    float seconds = 2;
    if (kind == "interstitial") {
        AdMediation& mediation = Services::Of(world).mediation();
        // Fails at once when no interstitial is loaded, rather than stepping on to a picture
        // without one.
        if (!mediation.IsInterstitialReady()) return false;
        mediation.ShowInterstitial(InterAdTypeName(InterAdType::NextStation));
        seconds = 1;
    } else {
        // Every kind other than "interstitial" takes this path, "no-video" included; that one
        // differs in its longer wait and in how success is judged.
        ads->CheckAndShowVideoReward(nullptr, nullptr);
        if (kind == "no-video") seconds = 5.5f;
    }
    // Makes 120 frames for a video, 60 for an interstitial and 330 for the notice. The bot is not
    // asked to think here, so it does not act on the ad.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame)
        game.Step(GameSession::kFixedFrame);
    // The notice is judged by its counter and so passes even if it has gone again; an ad must
    // still be on the screen.
    return kind == "no-video" ? ads->counts.noticesShown > 0 : Services::Of(world).screen().showing();
}

}  // namespace

int ShotFrontEnd::Run(const ShotOptions& options, std::ostream& out, std::ostream& err) {
    std::string why;
    if (!CheckImageSize(options.size, why)) {
        err << "shot: " << why << "\n";
        return 1;
    }
    if (!options.screen.empty() && !ShotScreens::Known(options.screen)) {
        err << "shot: no screen called " << options.screen << " (known: " << ShotScreens::Names() << ")\n";
        return 1;
    }
    BotPlayer::Kind botKind;
    if (!BotPlayer::ParseKind(options.bot, botKind)) {
        err << "shot: unknown bot \"" << options.bot << "\" (known: " << BotPlayer::KindNames() << ")\n";
        return 1;
    }
    HeadlessGame::Setup setup;
    setup.command = "shot";
    setup.dataDir = options.dataDir;
    setup.seed = options.seed;
    setup.screenSize = options.size;
    setup.save = options.save;
    setup.writesSave = false;  // a picture never changes the player's progress
    setup.level = options.level;
    // A start above 0 asks for a fresh session with that progress level; 0 leaves `fresh` off.
    setup.fresh = options.start > 0;
    setup.progressLevel = options.start;
    if (options.ad == "no-video") setup.device = "no-video";
    std::unique_ptr<GameSession> game = HeadlessGame::Open(setup, err);
    if (!game) return 1;
    // Written into the session's store before Start, so that the session starts with the values
    // the screen needs.
    if (!options.screen.empty()) ShotScreens::Prepare(options.screen, game->world().store());
    game->Start();
    BotPlayer bot(botKind, options.seed);
    World& world = game->world();
    // Game seconds; frames are capped for stretches where time stands still (popups).
    const int64_t maxFrames = static_cast<int64_t>(options.seconds * 60.0f * 4.0f) + 60;
    // Skipped for a named screen, since Reach plays the game itself and takes the seconds as an
    // argument.
    while (options.screen.empty() && world.time().time() < options.seconds && game->frames() < maxFrames) {
        bot.Think(world);
        game->Step(GameSession::kFixedFrame);
    }
    // Fills `why` when it fails, so the message names the screen.
    if (!options.screen.empty() && !ShotScreens::Reach(options.screen, *game, bot, options.seconds, why)) {
        err << "shot: " << why << "\n";
        return 1;
    }
    if (options.unlockPopup && !PlayUntilUnlockPopup(*game, bot)) {
        err << "shot: no unlock reward was presented (does this level complete one?)\n";
        return 1;
    }
    if (!options.ad.empty() && !ShowAd(*game, options.ad)) {
        err << "shot: the " << options.ad
            << " ad did not show (none loaded yet? play a few --seconds first)\n";
        return 1;
    }

    return SavePicture(world, options.size, options.out, "shot", out, err) ? 0 : 1;
}

// Draws into a surface in memory, so no window is opened. The surface must outlive the SDL
// renderer made on it, and that must outlive the Renderer wrapped around it; the inner block and
// the order of the frees below see to this.
bool ShotFrontEnd::SavePicture(World& world, Vec2 size, const std::string& path, const char* command,
                               std::ostream& out, std::ostream& err) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Drawn in the pixel layout of a desktop window, which the software renderer blends on its fast paths;
    // the picture is read back as RGBA.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // Reached when either the surface or its renderer could not be made, so the surface is freed
    // only if it exists.
    if (!sdl) {
        err << command << ": no software renderer: " << SDL_GetError() << "\n";
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    bool saved = true;
    {
        Renderer renderer(sdl, surface);
        std::string error;
        // A missing font is reported but does not fail the picture, which is drawn without text.
        if (!renderer.LoadFont(TextCache::kDefaultFont, error))
            err << command << ": no font, text skipped: " << error << "\n";
        renderer.DrawFrame(world, w, h);
        SDL_RenderPresent(sdl);
        // A failed write only clears the flag, so the clean-up below still runs.
        if (!Renderer::SavePng(sdl, w, h, path, error)) {
            err << command << ": cannot write " << path << ": " << error << "\n";
            saved = false;
        } else {
            out << "wrote " << path << " (" << w << "x" << h << ", " << world.time().time()
                << " game seconds)\n";
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace rg
