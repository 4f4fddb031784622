/*
 * Show freezes the time scale and starts CountDown, which shows a number and plays a sound each
 * real second, then hides the object and has GameManager continue the game.
 */
#include "ui/CountdownPause.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/ui/Text.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

namespace {
void Play(SingleSoundFx id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(id, false);
}
}  // namespace

void CountdownPause::SetNumber(int number) {
    current = number;
    if (textMesh) textMesh->SetText(std::to_string(number));
}

void CountdownPause::Show() {
    ++shown;
    world().time().SetTimeScale(0);
    SetNumber(maxCountdown);
    gameObject().SetActive(true);
    // A second Show drops the countdown under way, so two never step the same number.
    StopAllRoutines();
    StartRoutine(CountDown());
}

Routine CountdownPause::CountDown() {
    Play(SingleSoundFx::CountdownNormal);
    co_await RealSeconds(1);
    // From 3, the numbers 3, 2 and 1 each stay one second, and play goes on after three.
    while (current > 1) {
        SetNumber(current - 1);
        Play(current < 2 ? SingleSoundFx::CountdownLast : SingleSoundFx::CountdownNormal);
        co_await RealSeconds(1);
    }
    gameObject().SetActive(false);
    if (GameManager* gm = GameManager::Instance()) gm->ContinueGame();
}

}  // namespace rg
