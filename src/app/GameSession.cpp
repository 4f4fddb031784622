#include "app/GameSession.h"

#include "audio/SoundManager.h"
#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "level/ScaleCamera.h"
#include "level/Station.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/log/Log.h"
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
    session->data_ = std::move(loaded.data);
    session->world_ = std::make_unique<World>(options.seed);
    session->world_->SetScreenSize(options.screenSize);
    if (options.store) session->world_->SetStore(std::move(options.store));
    Services& services = Services::Of(*session->world_);
    services.SetProfile(*device);
    DeviceProfile::Ads& ads = services.editProfile().ads;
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
    if (ads_ == Ads::None)
        if (ISAdsManager* ads = ISAdsManager::Instance()) ads->isNotShowAds = true;
    Step(kFixedFrame);  // every Start runs
    LevelManager* level = LevelManager::Instance();
    if (level) level->SetupNewLevel();
    // As the loading screen does, the level's gunner is in before the first screen shows.
    for (int i = 0; i < kGunnerLoadFrames && level && !level->gunner; ++i)
        Step(kFixedFrame);
    if (UiManager* ui = UiManager::Instance()) ui->ChangeInGameToHome();
    // The banner and the first interstitial as the first loading ends, before a level that hides the banner.
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->LoadAds();
    StartUpChoice(*world_);
}

// What the first loading leads to: a new player goes straight into level 1 and its aiming lesson, without
// music; everyone else gets the home screen, with the lesson marked as shown for a player past level 1.
void GameSession::StartUpChoice(World& world) {
    LevelManager* level = LevelManager::Instance();
    UiManager* ui = UiManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    if (!level || !ui) return;
    const bool tutorialShown = world.store().GetInt(SaveKeyName::TutorialShowed, 0) != 0;
    if (level->currentLevel != 1 || tutorialShown) {
        if (!tutorialShown) world.store().SetInt(SaveKeyName::TutorialShowed, 1);
        if (sound) sound->InitSound(true);
        // Home shows the crew at work, the rider and the gunner watching from beside the train.
        if (level->station) level->station->ShowStaffImmediate();
        return;
    }
    if (sound) sound->InitSound(false);
    ui->ChangeHomeToInGame();
    level->StartLevel();
    Log::Message("Start Level");
}

void GameSession::Step(float dt) {
    world_->Step(dt);
    ++frames_;
}

void GameSession::SetScreenSize(Vec2 pixels) {
    if (pixels.x < 1 || pixels.y < 1) return;
    world_->SetScreenSize(pixels);
    if (ScaleCamera* fit = ScaleCamera::Instance()) fit->FitScreen();
}

}  // namespace rg
