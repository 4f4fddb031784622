/*
 * Keeps the run's shared state, such as coins, eggs, experience and the chosen train and gun, and
 * links the train, HUD, tweens and level. Start loads the stored totals, and both it and StartGame
 * call ResetState to bring the train back to level 1. During play IncreaseExp banks level-ups in
 * levelTrainIncreased, and ShowSelectAbility spends them one by one before it lets the level go
 * on. PauseAll and ContinueAll stop and restart the travel, while PauseGame and ContinueGame stop
 * and restart the clock itself.
 */
#include "core/GameManager.h"

#include "abilities/AbilitesSystem.h"
#include "abilities/SelectAbilityPopup.h"
#include "audio/SoundManager.h"
#include "core/Common.h"
#include "core/Egg.h"
#include "core/ListExtension.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "enemies/ExpsPooling.h"
#include "level/LevelManager.h"
#include "level/ParallaxManager.h"
#include "level/TrainMovement.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "pooling/TextMeshActivePooling.h"
#include "progression/WinPopup.h"
#include "services/ISAdsManager.h"
#include "services/RemoteConfig.h"
#include "train/TrainController.h"
#include "ui/CountdownPause.h"
#include "ui/ExpProcessUI.h"
#include "ui/InGamePopup.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

namespace rg {

namespace {
// Held per world and separate from the time scale: PauseGame stops the clock without setting this
// flag.
struct PauseState {
    bool paused = false;
};
InGamePopup* Hud() {
    UiManager* ui = UiManager::Instance();
    return ui ? ui->inGamePopup.get() : nullptr;
}
ExpProcessUI* ExpBar() {
    InGamePopup* hud = Hud();
    return hud ? hud->expProcessUi.get() : nullptr;
}
// Works by id, so just these three groups of tweens are held and tweens under other ids keep
// running.
void PauseTweens(World& world, bool pause) {
    for (const char* id :
         {TweenID::TrainUIMoveToNextCheckpoint, TweenID::ExpMoveBackX, TweenID::TrainMoveToCheckpoint}) {
        if (pause)
            world.tweens().Pause(TweenId(id));
        else
            world.tweens().Play(TweenId(id));
    }
}
}  // namespace

bool GameManager::IsPauseGame() {
    World* world = World::Current();
    return world && world->Static<PauseState>().paused;
}

void GameManager::SetPauseGame(bool paused) {
    if (World* world = World::Current()) world->Static<PauseState>().paused = paused;
}

// Gives -1 for a level outside the table, which callers take as "no such level".
int GameManager::Threshold(int level) const {
    if (!trainExpData || level < 0 || level >= static_cast<int>(trainExpData->exps.size())) return -1;
    return trainExpData->exps[static_cast<size_t>(level)];
}

// The experience between two levels, which sizes the bar. With exps {0, 0, 10, 25}, Span(1) is 10
// and Span(2) is 15, while Span(3) is 0 as there is no level 4.
int GameManager::Span(int level) const {
    int from = Threshold(level), to = Threshold(level + 1);
    return (from < 0 || to < 0) ? 0 : to - from;
}

void GameManager::SetCurrentCoin(int value) {
    currentCoin = value;
    world().store().SetInt(SaveKeyName::CurrentCoin, value);
    if (InGamePopup* hud = Hud()) hud->UpdateCoinUi(value);
}

void GameManager::SetCurrentEgg(int value) {
    currentEgg = value;
    world().store().SetInt(SaveKeyName::CurrentEgg, value);
    if (InGamePopup* hud = Hud()) hud->UpdateEggUi(value);
}

void GameManager::Start() {
    // Going through the setters writes the same value back to the store, but also fills the HUD.
    SetCurrentCoin(world().store().GetInt(SaveKeyName::CurrentCoin, 0));
    SetCurrentEgg(world().store().GetInt(SaveKeyName::CurrentEgg, 0));
    ResetState();
    SetUpChangeGunCooldown();
}

void GameManager::StartGame() {
    coinLostInLevel = 0;
    if (SoundManager* sound = SoundManager::Instance()) sound->ChangeHomeToInGame();
    ResetState();
    SetPauseGame(false);
    // An egg left over from the last run is hidden, not destroyed, so SpawnEgg can use it again.
    if (isHasEgg) {
        isHasEgg = false;
        if (egg) egg->gameObject().SetActive(false);
    }
    eggLostCount = 0;
    SetupGunUnlocked();
    SetupStartChangeGunButton();
}

void GameManager::ResetState() {
    if (AbilitesSystem* abilities = AbilitesSystem::Instance()) abilities->ResetAbilityChoosed();
    InitTrainInfo();
    InitGunInfo();
    totalExp = 0;
    currentTrainLevel = 1;
    if (ExpProcessUI* bar = ExpBar()) bar->ResetFill(1, Span(1));
    if (TrainController* train = TrainController::Instance()) train->ResetState(true);
    ResetAllInGamePlaying();
    isReviveShown = false;
}

void GameManager::InitTrainInfo() {
    currentTrainIndex = world().store().GetInt(SaveKeyName::CurrentTrain, 1);
    // A stored train outside the catalogue would install nothing and leave the hull unhurt.
    if (currentTrainIndex == 0 || (trainData && !IsTrainId(currentTrainIndex))) {
        if (currentTrainIndex != 0)
            Log::Warning("Stored CurrentTrain {} is not a train; back to the default train",
                         currentTrainIndex);
        world().store().SetInt(SaveKeyName::CurrentTrain, 1);
        currentTrainIndex = 1;
    }
    TrainController* train = TrainController::Instance();
    if (!train || !trainData || currentTrainIndex < 0 ||
        currentTrainIndex >= static_cast<int>(trainData->trains.size()))
        return;
    train->InitInfo(trainData->trains[static_cast<size_t>(currentTrainIndex)], false);
}

void GameManager::InitGunInfo() {
    currentGunIndex = world().store().GetInt(SaveKeyName::CurrentGun, 1);
    // A stored gun outside the catalogue would install nothing and never fire.
    if (currentGunIndex == 0 || (gunData && !IsGunId(currentGunIndex))) {
        if (currentGunIndex != 0)
            Log::Warning("Stored CurrentGun {} is not a gun; back to the default gun", currentGunIndex);
        world().store().SetInt(SaveKeyName::CurrentGun, 1);
        currentGunIndex = 1;
    }
    TrainController* train = TrainController::Instance();
    if (!train || !train->gun || !gunData || currentGunIndex < 0 ||
        currentGunIndex >= static_cast<int>(gunData->guns.size()))
        return;
    train->gun->InitInfo(gunData->guns[static_cast<size_t>(currentGunIndex)], false);
}

void GameManager::ResetAllInGamePlaying() {
    if (ExpsPooling* seeds = ExpsPooling::Instance()) seeds->ResetExpSpawned();
}

// totalExp counts from the start of the run and is not reduced on a level-up. With thresholds {0,
// 0, 10, 25} at level 1, a total of 8 plus 4 gives 12: the bar is set to 12 - 0, then 12 passes
// 10, the level becomes 2 and the bar is reset to a span of 15.
void GameManager::IncreaseExp(float exp) {
    totalExp += exp;
    const int reached = Threshold(currentTrainLevel);
    if (ExpProcessUI* bar = ExpBar())
        bar->UpdateFill(totalExp - static_cast<float>(reached < 0 ? 0 : reached));
    const int next = Threshold(currentTrainLevel + 1);
    // Past the last threshold the train stays at its top level; the experience still counts.
    if (next < 0 || totalExp < static_cast<float>(next)) return;
    currentTrainLevel += 1;
    levelTrainIncreased += 1;
    if (TrainController* train = TrainController::Instance()) train->ShowLevelUpfx();
    if (ExpProcessUI* bar = ExpBar()) bar->ResetFill(currentTrainLevel, Span(currentTrainLevel));
}

void GameManager::ShowSelectAbility(float delayTimeShowPopup) {
    UiManager* ui = UiManager::Instance();
    SelectAbilityPopup* popup = ui ? ui->selectAbilityPopup.get() : nullptr;
    // Each call spends one waiting level. With two waiting, the first call opens the popup with 1
    // left, the second with 0, and the third takes the path below that closes it and resumes the
    // run.
    if (levelTrainIncreased > 0) {
        levelTrainIncreased -= 1;
        world()
            .tweens()
            .DelayedCall(delayTimeShowPopup,
                         [this] {
                             // The UI and the count are read when the delay ends, not when the
                             // call was made.
                             UiManager* u = UiManager::Instance();
                             if (u && u->selectAbilityPopup)
                                 u->selectAbilityPopup->Show(false, levelTrainIncreased, 0);
                         })
            .SetLink(life());
        return;
    }
    RemoteConfig* remote = RemoteConfig::Instance();
    if (remote && remote->InLevelShowInterChooseAbility())
        if (ISAdsManager* ads = ISAdsManager::Instance())
            ads->CheckAndShowInterstitial(InterAdType::AfterChooseAbility);
    if (popup) popup->Close();
    ContinueAll();
    if (LevelManager* level = LevelManager::Instance()) level->DelayNextWaveOrCheckpoint();
}

void GameManager::InCreaseCoin(int coin) {
    SetCurrentCoin(currentCoin + coin);
}

void GameManager::IncreaseCoinWithoutDisplay(int coin) {
    currentCoin += coin;
    world().store().SetInt(SaveKeyName::CurrentCoin, currentCoin);
}

void GameManager::InCreaseEgg(int eggs) {
    SetCurrentEgg(currentEgg + eggs);
}

void GameManager::IncreaseEggWithoutDisplay(int eggs) {
    currentEgg += eggs;
    world().store().SetInt(SaveKeyName::CurrentEgg, currentEgg);
}

void GameManager::InCreaseCoinInLevelEffectInLevel(Vec3 pos, int coin) {
    if (TextMeshActivePooling* texts = TextMeshActivePooling::Instance())
        texts->Show({pos.x, pos.y, 0}, coin);
    // Just the level's tally grows here; currentCoin and the store are left untouched.
    coinLostInLevel += coin;
}

void GameManager::PauseGame() {
    world().time().SetTimeScale(0);
}

void GameManager::ContinueGame() {
    world().time().SetTimeScale(1);
}

// The time scale is left alone, so whatever is not stopped here has to check IsPauseGame itself.
void GameManager::PauseAll() {
    SetPauseGame(true);
    if (TrainController* train = TrainController::Instance()) train->PauseMove();
    if (ParallaxManager* parallax = ParallaxManager::Instance()) parallax->StopMove();
    PauseTweens(world(), true);
}

void GameManager::ContinueAll() {
    SetPauseGame(false);
    LevelManager* level = LevelManager::Instance();
    // At the gate the pause flag is cleared, but the train, the scenery and the paused tweens are
    // left as they are.
    if (level && level->isTrainMovedToBeforeGate) return;
    if (TrainController* train = TrainController::Instance()) train->ContinueMove();
    if (ParallaxManager* parallax = ParallaxManager::Instance()) parallax->StartMove();
    PauseTweens(world(), false);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Remembers whether the clock ran at normal speed, so a game already stopped at 0 stays
        // stopped on return.
        isChangeTimeScale = world().time().timeScale() == 1;
        world().time().SetTimeScale(0);
    } else if (isChangeTimeScale) {
        world().time().SetTimeScale(1);
    }
}

void GameManager::SpawnEgg(Vec3 pos) {
    isHasEgg = true;
    eggLostCount = 1;
    if (egg) {
        egg->gameObject().SetActive(true);
        egg->transform().SetPosition(pos);
    } else if (eggTemplate) {
        GameObject* made = world().Instantiate(*eggTemplate, pos, {}, &transform());
        egg = made ? made->GetComponent<Egg>() : nullptr;
        if (egg) egg->def = eggDef;
    }
    if (!egg) return;
    Transform& t = egg->transform();
    TweenEngine& tweens = world().tweens();
    float landY = world().random().Range(-4.2f, -2.7f);
    tweens.Jump(t, {pos.x - 1, landY, 0}, 1.5f, 1, 0.5f).SetEase(Ease::OutSine);
    LevelManager* level = LevelManager::Instance();
    // Once the train has reached the gate the egg gets no drift to the left and stays where it
    // lands.
    if (level && level->isTrainMovedToBeforeGate) return;
    Egg* e = egg.get();
    // Drifts at the scenery's speed: from x = 6 it has 21 units to go at 7 per second, so 3 s. The
    // ExpMoveBackX id lets PauseAll halt it.
    tweens.MoveX(t, -15, Common::BaseSpeedMove)
        .SetSpeedBased()
        .SetId(TweenId(TweenID::ExpMoveBackX))
        .OnComplete([e] { e->gameObject().SetActive(false); });
}

void GameManager::RevivalSuccess() {
    isReviveShown = true;
    UiManager* ui = UiManager::Instance();
    if (ui && ui->countdownPause) ui->countdownPause->Show();
    // The train is revived first, as ContinueAll then tells it to move again, unless it stands at
    // the gate.
    if (TrainController* train = TrainController::Instance()) train->Revival();
    ContinueAll();
    if (LevelManager* level = LevelManager::Instance()) level->Revival();
    TrainController* train = TrainController::Instance();
    if (train && train->movement) train->movement->Revival();
}

}  // namespace rg
