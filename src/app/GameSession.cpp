/*
 * Loads and checks the data, builds a world for it, then starts and steps the game for a front
 * end. Create applies the options but builds no scene; Start does that, so a caller can still
 * replace the store in between. The session owns both the data and the world, and the data must
 * outlive the world.
 */
#include "app/GameSession.h"

#include "level/ScaleCamera.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/services/AdScreen.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "platform/store/SettingsStore.h"
#include "scene/DataLoader.h"
#include "scene/GameScene.h"
#include "services/ISAdsManager.h"
#include "ui/UiManager.h"

namespace rg {

std::unique_ptr<GameSession> GameSession::Create(Options options, std::vector<std::string>& errors) {
    DataLoader::Result loaded = DataLoader::Load(options.dataDir);
    if (!loaded.data) {
        errors = std::move(loaded.errors);
        return nullptr;
    }
    const DeviceProfiles& devices = loaded.data->services.devices;
    const DeviceProfile* device =
        options.device.empty() ? &devices.defaultProfile() : devices.Find(options.device);
    if (!device) {
        errors.push_back("no device profile \"" + options.device + "\" in " + DeviceProfiles::kFile +
                         " (known: " + devices.Names() + ")");
        return nullptr;
    }
    std::unique_ptr<GameSession> session(new GameSession());
    // `device` points into the loaded data; moving the owning pointer leaves the data where it is,
    // so `device` stays valid below.
    session->data_ = std::move(loaded.data);
    session->world_ = std::make_unique<World>(options.seed);
    session->world_->SetScreenSize(options.screenSize);
    if (options.store) session->world_->SetStore(std::move(options.store));
    Services& services = Services::Of(*session->world_);
    services.SetProfile(*device);
    DeviceProfile::Ads& ads = services.editProfile().ads;
    // The overrides come after SetProfile, which would otherwise replace them. Fail changes
    // rewarded videos alone: interstitials and app-open ads keep the profile's fill. Device and
    // None change nothing here; None takes effect in Start.
    if (options.ads == Ads::Ok) {
        ads.interstitialFill = ads.videoFill = ads.appOpenFill = 1;
        ads.video = VideoOutcome::Complete;
    } else if (options.ads == Ads::Fail) {
        ads.videoFill = 0;
    }
    services.screen().playerDecides = options.playerClosesAds;
    if (!options.analyticsLog.empty() && !services.analytics().SetLogFile(options.analyticsLog)) {
        errors.push_back("cannot write the analytics log " + options.analyticsLog);
        return nullptr;
    }
    if (!options.wav.empty()) {
        auto recorder =
            std::make_unique<RecordingAudioBackend>(session->data_->synth, session->world_->time());
        if (!recorder->Open(options.wav)) {
            errors.push_back("cannot write the recording " + options.wav);
            return nullptr;
        }
        AudioSystem::Of(*session->world_).SetBackend(std::move(recorder));
    }
    session->ads_ = options.ads;
    return session;
}

GameSession::~GameSession() {
    // Members are destroyed in reverse order, which already puts world_ first; the explicit reset
    // keeps that true if the fields are ever reordered.
    world_.reset();  // the world points into the data
}

bool GameSession::ParseAds(const std::string& text, Ads& out) {
    static const std::pair<const char*, Ads> kNames[] = {
        {"ok", Ads::Ok}, {"fail", Ads::Fail}, {"none", Ads::None}};
    for (const auto& [name, ads] : kNames)
        if (text == name) {
            out = ads;
            return true;
        }
    return false;
}

void GameSession::Start() {
    GameScene::Build(*world_, *data_);
    // The manager is looked up once the scene is built, and the flag is set before the first step,
    // so the Start methods already see it.
    if (ads_ == Ads::None)
        if (ISAdsManager* ads = ISAdsManager::Instance()) ads->isNotShowAds = true;
    // This step counts too: frames() is 1 when Start returns.
    Step(kFixedFrame);  // every Start runs
    // The first loading screen sets the level up behind itself and leads to the home screen, or for a new
    // player into level 1 and its lesson.
    if (UiManager* ui = UiManager::Instance()) ui->ShowFirstLoading();
}

void GameSession::Step(float dt) {
    world_->Step(dt);
    ++frames_;
}

void GameSession::SetScreenSize(Vec2 pixels) {
    // A size under one pixel either way is ignored, and the last usable size stays.
    if (pixels.x < 1 || pixels.y < 1) return;
    world_->SetScreenSize(pixels);
    if (ScaleCamera* fit = ScaleCamera::Instance()) fit->FitScreen();
}

}  // namespace rg
