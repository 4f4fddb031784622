#include "app/RandomInputBot.h"

#include <cstring>

#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/World.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

// The ways past a video offer without watching it: the revival's, the results' and the cards'.
bool DeclinesVideo(const std::string& name) {
    for (const char* decline : {"NoThankButton", "ContinueNormalButton"})
        if (name == decline) return true;
    return false;
}

}  // namespace

RandomInputBot::RandomInputBot(uint64_t seed)
    : player_(BotPlayer::Kind::Leaver, seed), random_(seed ^ 0x5bd1e9955bd1e995ull) {
    player_.SetLeaveChancePerSecond(kLeaveChancePerSecond);
}

void RandomInputBot::Think(World& world) {
    Stray(world);
    PauseAndContinue(world);
    Decline(world);
    UpsetServices(world);
    player_.Think(world);
}

// Once a real second: a chance to lose or regain the network, and one to change how the ads answer.
void RandomInputBot::UpsetServices(World& world) {
    const double now = world.time().realtimeSinceStartup();
    if (now < nextServiceCheck_) return;
    nextServiceCheck_ = now + 1;
    DeviceProfile& device = Services::Of(world).editProfile();
    if (random_.Chance(1.0f / 40)) {
        const bool lose = device.reachable();
        device.network =
            lose ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
        networkLosses_ += lose;
    }
    if (random_.Chance(1.0f / 20)) {
        static constexpr VideoOutcome kOutcomes[] = {VideoOutcome::Complete, VideoOutcome::Fail,
                                                     VideoOutcome::Close};
        static constexpr float kFills[] = {0.0f, 0.5f, 1.0f};
        device.ads.video = kOutcomes[random_.Range(0, 3)];
        device.ads.videoFill = kFills[random_.Range(0, 3)];
        device.ads.interstitialFill = kFills[random_.Range(0, 3)];
        ++adUpsets_;
    }
}

// A finger of its own: taps anywhere, or drags about for a moment.
void RandomInputBot::Stray(World& world) {
    const Vec2 screen = world.screenSize();
    auto anywhere = [&] { return Vec2{random_.Range(0.0f, screen.x), random_.Range(0.0f, screen.y)}; };
    if (held_) {
        if (dragFrames_-- > 0) {
            at_ = at_ + Vec2{random_.Range(-60.0f, 60.0f), random_.Range(-60.0f, 60.0f)};
            world.input().Post(PointerEvent{PointerEvent::Type::Drag, kStrayPointer, at_});
            return;
        }
        world.input().Post(PointerEvent{PointerEvent::Type::Up, kStrayPointer, at_});
        held_ = false;
        return;
    }
    const bool tap = random_.Chance(kTapChance);
    const bool drag = !tap && random_.Chance(kDragChance);
    if (!tap && !drag) return;
    at_ = anywhere();
    world.input().Post(PointerEvent{PointerEvent::Type::Down, kStrayPointer, at_});
    held_ = true;
    dragFrames_ = drag ? random_.Range(5, 60) : 0;
    (drag ? drags_ : strayTaps_) += 1;
}

// Now and then in a fight: the pause button, a moment on the pause screen, then its continue.
void RandomInputBot::PauseAndContinue(World& world) {
    UiManager* ui = UiManager::Instance();
    if (!ui || !ui->pausePopup || !ui->inGamePopup) return;
    if (pauseFrames_ > 0) {
        if (--pauseFrames_ == 0 && ui->pausePopup->isOpen())
            TapButton(world, ui->pausePopup->continueButton.get());
        return;
    }
    // A pause it did not ask for (a stray tap on the pause button) or a continue that did not take: it
    // notices the pause screen and continues after a moment, as after a pause of its own.
    if (ui->pausePopup->isOpen()) {
        pauseFrames_ = random_.Range(20, 180);
        return;
    }
    const double now = world.time().time();
    if (now < nextPauseCheck_) return;
    nextPauseCheck_ = now + 1;
    if (world.time().timeScale() > 0 && ui->inGamePopup->gameObject().activeInHierarchy() &&
        random_.Chance(kPauseChancePerSecond) && TapButton(world, ui->inGamePopup->pauseButton.get())) {
        pauseFrames_ = random_.Range(20, 180);
        ++pauses_;
    }
}

// Each time a way past a video offer shows, a coin decides whether to take it before the playing bot,
// which would watch, gets to it.
void RandomInputBot::Decline(World& world) {
    for (Button* button : world.FindObjectsOfType<Button>()) {
        if (!DeclinesVideo(button->gameObject().name())) continue;
        if (offer_.get() == button) return;
        if (!button->IsInteractable()) continue;
        offer_ = Ref<Button>(button);
        if (random_.Chance(0.5f) && TapButton(world, button)) ++declines_;
        return;
    }
    offer_ = Ref<Button>();
}

bool RandomInputBot::TapButton(World& world, Button* button) {
    if (!button || held_ || !button->IsInteractable()) return false;
    const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    UiSystem& ui = UiSystem::Of(world);
    const Vec2 center = rect->screenRect().center();
    GameObject* hit = ui.Raycast(center);
    if (ui.barrierActive() || !hit || UiInput::TargetFor(hit) != button) return false;
    world.input().Post(PointerEvent{PointerEvent::Type::Down, kStrayPointer, center});
    at_ = center;
    held_ = true;
    dragFrames_ = 0;
    return true;
}

}  // namespace rg
