/*
 * Walks the player through a level's checkpoints, waves and turns and keeps the saved level
 * number. The position is currentData plus checkpointIndex, waveIndex and turnIndex, and the
 * lookups turn it into records of levelData. Enemy deaths count enemySpawnedCount down; at zero
 * the flow waits for the turn's boss, then takes the next turn or ends the wave by collecting the
 * egg and the experience seeds. A last wave also waits for the train to stand before the gate.
 * isHasBossInTurn and isTrainMovedToBeforeGate are what the waiting routines poll, so code that
 * leaves either one wrong stalls the level.
 */
#include "level/LevelManager.h"

#include "abilities/AbilityGiftEndCheckpoint.h"
#include "abilities/SelectAbilityPopup.h"
#include "boosters/BoosterManager.h"
#include "bosses/BaseBoss.h"
#include "bosses/BossData.h"
#include "core/Egg.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "enemies/ExpsPooling.h"
#include "level/EnemySpawner.h"
#include "level/Station.h"
#include "level/StationPoint.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"
#include "ui/InGamePopup.h"
#include "ui/TrainProcessUi.h"
#include "ui/TrainWaveProcess.h"
#include "ui/UiManager.h"
#include "weapons/CharacterController.h"
#include "weapons/Gunner.h"

namespace rg {

namespace {
// Drops the event when there is no analytics instance, so callers need no check of their own.
void Push(FireBaseEventID id, const std::string& suffix) {
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(id, suffix);
}
}  // namespace

// Writes the field and the store together. Start and Win assign currentLevel directly where the
// two have to differ, which is the replay phase.
void LevelManager::SetCurrentLevel(int value) {
    currentLevel = value;
    world().store().SetInt(SaveKeyName::CurrentLevel, value);
}

void LevelManager::SetReplayMaxLevel(int value) {
    replayMaxLevel = value;
    world().store().SetInt(SaveKeyName::ReplayMaxLevel, value);
}

// Null when no level is chosen or the index is out of range, and the other lookups rely on that.
// The pointer leads into levelData's own list, so don't keep it across an import that replaces the
// table.
const CheckpointStation* LevelManager::CurrentCheckpoint() const {
    if (!currentData || checkpointIndex < 0 ||
        checkpointIndex >= static_cast<int>(currentData->checkpointStations.size()))
        return nullptr;
    return &levelData->checkpointStations(*currentData)[static_cast<size_t>(checkpointIndex)];
}

// Checks each index against its parent's run before using it, because the spans don't check.
// waveIndex counts within the checkpoint and turnIndex within the wave, not within the table's
// shared lists.
const Turn* LevelManager::CurrentTurn() const {
    const CheckpointStation* cp = CurrentCheckpoint();
    if (!cp || waveIndex < 0 || waveIndex >= static_cast<int>(cp->waves.size())) return nullptr;
    const Wave& wave = levelData->waves(*cp)[static_cast<size_t>(waveIndex)];
    if (turnIndex < 0 || turnIndex >= static_cast<int>(wave.turns.size())) return nullptr;
    return &levelData->turns(wave)[static_cast<size_t>(turnIndex)];
}

// A missing checkpoint or a waveIndex past the end counts as the last turn, so NextTurn moves on
// to NextWave instead of reading beyond the run. The size becomes an int before 1 is taken off: an
// empty wave gives -1, and turnIndex 0 is then already last.
bool LevelManager::LastTurn() const {
    const CheckpointStation* cp = CurrentCheckpoint();
    if (!cp || waveIndex >= static_cast<int>(cp->waves.size())) return true;
    return turnIndex >=
           static_cast<int>(levelData->waves(*cp)[static_cast<size_t>(waveIndex)].turns.size()) - 1;
}

bool LevelManager::LastWave() const {
    const CheckpointStation* cp = CurrentCheckpoint();
    return !cp || waveIndex >= static_cast<int>(cp->waves.size()) - 1;
}

bool LevelManager::LastCheckpoint() const {
    return !currentData || checkpointIndex >= static_cast<int>(currentData->checkpointStations.size()) - 1;
}

// Looks at all waves of the checkpoint, including those already played, so the answer doesn't
// change as waveIndex moves.
bool LevelManager::CheckpointHasBoss() const {
    const CheckpointStation* cp = CurrentCheckpoint();
    if (!cp) return false;
    for (const Wave& wave : levelData->waves(*cp))
        if (levelData->HasBoss(wave)) return true;
    return false;
}

// Numbers count from 1 here: checkpointIndex 1, waveIndex 0 and turnIndex 2 give "2_1_3".
std::string LevelManager::CurrentCPWaveTurn() const {
    return std::to_string(checkpointIndex + 1) + "_" + std::to_string(waveIndex + 1) + "_" +
           std::to_string(turnIndex + 1);
}

// Empty outside the replay phase; a replayMaxLevel of 3 gives "_X3".
std::string LevelManager::LastCharMax() const {
    return replayMaxLevel > 0 ? "_X" + std::to_string(replayMaxLevel) : "";
}

bool LevelManager::GunnerCanShoot() const {
    return gunner && gunner->isReadyShoot;
}

// Removes the listener before adding it, so that a repeated call doesn't leave two of them and
// count each death twice.
void LevelManager::RegisterEnemyDeath() {
    EventCallback cb = EventCallback::Of(this, &LevelManager::OnEnemyDeath);
    EventDispatcher::RemoveListener(this, EventID::EnemyDeath, cb);
    EventDispatcher::RegisterListener(this, EventID::EnemyDeath, cb);
}

void LevelManager::OnDisable() {
    EventDispatcher::RemoveListener(this, EventID::EnemyDeath,
                                    EventCallback::Of(this, &LevelManager::OnEnemyDeath));
}

void LevelManager::SetUpProgressBars() {
    UiManager* ui = UiManager::Instance();
    InGamePopup* hud = ui ? ui->inGamePopup.get() : nullptr;
    if (!hud) return;
    if (hud->trainProcessUi && currentData)
        hud->trainProcessUi->Setup(static_cast<int>(currentData->checkpointStations.size()));
    if (hud->trainWaveProcess) hud->trainWaveProcess->SetUp();
}

void LevelManager::Start() {
    maxLevelPossible = levelData ? levelData->maxLevel() : 0;
    // A save without the key starts at level 1. A stored number below 1 is replaced by 1, and
    // SetCurrentLevel writes the correction back.
    const int stored = world().store().GetInt(SaveKeyName::CurrentLevel, 1);
    if (stored < 1) Log::Warning("Stored CurrentLevel {} is not a level; starting from level 1", stored);
    SetCurrentLevel(stored < 1 ? 1 : stored);
    // With a maximum of 20 and 21 stored, level 20 is played and the store keeps 21. If the table
    // later grows to 25 levels, the same 21 is an ordinary level again and the replay count goes
    // back to 0.
    if (currentLevel > maxLevelPossible) {
        currentLevel = maxLevelPossible;  // the stored number stays above the maximum: the replay phase
        SetReplayMaxLevel(world().store().GetInt(SaveKeyName::ReplayMaxLevel, replayMaxLevel));
    } else {
        SetReplayMaxLevel(0);
    }
    RegisterEnemyDeath();
    if (levelData && currentLevel >= 0 && currentLevel < static_cast<int>(levelData->levels.size()))
        currentData = &levelData->levels[static_cast<size_t>(currentLevel)];
    SetUpProgressBars();
}

void LevelManager::SetupNewLevel() {
    // Stops the routines of the previous run first, so that none still waiting can act on the
    // level being set up.
    StopAllRoutines();
    if (UiManager* ui = UiManager::Instance()) ui->SetLevelText();
    if (station) {
        Vec3 p = station->transform().position();
        // Keeps only the station's height and zeroes x and z; stationPoint, when there is one,
        // then decides the final place.
        station->SetupStationOrCheckpoint({0, p.y, 0}, false);
        if (stationPoint) station->transform().SetPosition(stationPoint->transform().position());
        station->gameObject().SetActive(true);
    }
    // The end of a checkpoint's last wave waits for this flag, so a value left over from the
    // previous level would let that wait pass too early.
    isTrainMovedToBeforeGate = false;
    if (GameManager* gm = GameManager::Instance()) gm->StartGame();
    DestroyBoss();
    CheckAndSpawnGunnerYellow();
    if (warning) warning->SetActive(false);
}

void LevelManager::StartLevel() {
    if (GameManager* gm = GameManager::Instance()) gm->screenName = ScreenName::InGame;
    // currentData has to be chosen before SetUpProgressBars, which takes the number of checkpoints
    // from it.
    if (levelData && currentLevel >= 0 && currentLevel < static_cast<int>(levelData->levels.size()))
        currentData = &levelData->levels[static_cast<size_t>(currentLevel)];
    turnIndex = checkpointIndex = waveIndex = 0;
    SetUpProgressBars();
    const Template* tutorial = nullptr;
    bool tutorialDue = currentLevel == 1 && world().store().GetInt(SaveKeyName::TutorialShowed, 0) == 0;
    if (tutorialDue) tutorial = world().assets().LoadResource("Tutorial");
    // A missing tutorial resource falls back to the ability choice, so a new player still gets a
    // way into the level.
    if (!tutorialDue || !tutorial) {
        if (tutorialDue) Log::Error("The resource \"Tutorial\" is missing; starting with the ability choice");
        if (station) station->StopFix();
        if (UiManager* ui = UiManager::Instance()) ui->ShowSelectStartAbilityPopup(true, 0);
    } else {
        UiManager* ui = UiManager::Instance();
        Transform* parent = ui && ui->inGamePopup ? &ui->inGamePopup->transform() : nullptr;
        world().Instantiate(*tutorial, parent);
    }
    Push(FireBaseEventID::LEVEL_PLAY_, "");
}

// The count covers the turn's regular enemies; a boss is tracked by isHasBossInTurn, which is why
// reaching zero only starts a wait.
void LevelManager::OnEnemyDeath() {
    enemySpawnedCount -= 1;
    if (enemySpawnedCount <= 0) {
        Log::Message("enemySpawnedCount < 0");
        StartRoutine(DelayBossDeathToNextTurn());
    }
}

// Holds the turn open until the boss flag clears. Shooting stops before NextTurn, which may go
// straight into the end of the wave.
Routine LevelManager::DelayBossDeathToNextTurn() {
    co_await Until([this] { return !isHasBossInTurn; });
    EventDispatcher::PostEvent(this, EventID::StopShoot);
    NextTurn();
}

void LevelManager::NextTurn() {
    if (LastTurn()) {
        NextWave();
        return;
    }
    turnIndex += 1;
    Log::Message("Next Turn");
    StartRoutine(DelayToSpawnEnemy(0));
}

// Both branches end in PullAllExpSeedEndWave, but the last wave of a checkpoint first brings the
// train to the gate.
void LevelManager::NextWave() {
    Log::Message("Next wave");
    if (!LastWave()) {
        Log::Message("DelayToPullAllExpSeedEndWave");
        PullAllExpSeedEndWave();
        return;
    }
    Log::Message("DelayToPullAllExpSeedEndWave last wave but not lat checkpoint");
    StartRoutine(DelayToPullAllExpSeedEndWave());
}

Routine LevelManager::DelayToPullAllExpSeedEndWave() {
    Log::Error("=> Stop before Enough time");
    if (!isTrainMovedToBeforeGate) {
        // The running move is killed before the pause, so the train isn't still being driven by it
        // when the stop before the gate begins.
        world().tweens().Kill(TweenId(TweenID::TrainMoveToCheckpoint), false);
        co_await Seconds(def->delayEndWaveToCheckpoint);
        StartRoutine(DelayTunnelToStopBeforeGate());
    }
    // Needs both conditions, since the train may arrive while the boss is alive or the boss may
    // die while the train is still moving.
    co_await Until([this] { return isTrainMovedToBeforeGate && !isHasBossInTurn; });
    PullAllExpSeedEndWave();
}

void LevelManager::PullAllExpSeedEndWave() {
    PauseTrainMoveToCheckPoint();
    StartRoutine(PullSeedsAfterEgg());
}

Routine LevelManager::PullSeedsAfterEgg() {
    GameManager* gm = GameManager::Instance();
    if (gm->isHasEgg && gm->egg) {
        // Cleared before the egg flies off, so a second pass through here doesn't send the same
        // egg again.
        gm->isHasEgg = false;
        // The flag outlives this routine if the level is left before the egg arrives.
        auto arrived = std::make_shared<bool>(false);
        gm->egg->MoveToFrameUi([arrived] { *arrived = true; });
        // The raw pointer stays valid during the wait because `arrived` lives in the coroutine
        // frame; the egg's callback holds its own share.
        const bool* flag = arrived.get();
        co_await Until([flag] { return *flag; });
    }
    co_await Seconds(0.1f);
    if (ExpsPooling* seeds = ExpsPooling::Instance())
        seeds->RespawnAllAndMoveToTrain();
    else
        ExpsPooling::AfterLastSeed();
}

// Judges the wave just finished, so waveIndex must not have moved yet: with three waves, index 2
// opens the gate while 0 and 1 lead to another wave.
void LevelManager::DelayNextWaveOrCheckpoint() {
    if (LastWave()) {
        Log::Message("Open left gate then move to cento");
        OpenLeftGateThenMoveToCenterStation();
        return;
    }
    Log::Message("delay next wave");
    UiManager* ui = UiManager::Instance();
    if (ui && ui->inGamePopup && ui->inGamePopup->trainWaveProcess)
        ui->inGamePopup->trainWaveProcess->NextPoint();
    world()
        .tweens()
        .NewSequence()
        .AppendInterval(def->delaySpawnEnemyNextWave)
        .AppendCallback([this] {
            // The position moves only after the delay, so until then CurrentTurn still answers for
            // the finished wave. turnIndex goes back to 0 with it, as it counts within the wave.
            waveIndex += 1;
            turnIndex = 0;
            if (BoosterManager* boosters = BoosterManager::Instance()) {
                // The booster counts are per wave and start over before the new wave's first
                // spawn.
                boosters->currentTntSpawned = 0;
                boosters->currentMedkitSpawned = 0;
                boosters->isFirstSpawnMedkit = false;
            }
            StartRoutine(DelayToSpawnEnemy(0));
        })
        .SetId(TweenId(TweenID::DelayNextWave))
        .SetLink(life());
}

void LevelManager::NextCheckPoint() {
    if (LastCheckpoint()) {
        if (currentData) checkpointIndex = static_cast<int>(currentData->checkpointStations.size()) - 1;
        Win();
        return;
    }
    Log::Message("Next checkpoint");
    UiManager* ui = UiManager::Instance();
    // Kept as one step so that it can be handed to the gift popup or, without a popup, run at
    // once. It doesn't advance checkpointIndex.
    auto next = [this] {
        Push(FireBaseEventID::LV_NEXT_, "_" + std::to_string(checkpointIndex + 1));
        StartMoveAndSpawnEnemy(false);
    };
    if (ui && ui->abilityGiftEndCheckpoint)
        ui->abilityGiftEndCheckpoint->Show(next);
    else
        next();
}

void LevelManager::Win() {
    Log::Message("=>> WIN");
    GameManager* gm = GameManager::Instance();
    // Winning level 7 of 20 stores 8 and shows progress for 7. Winning level 20 stores 21, puts
    // currentLevel back to 20, shows progress for 20 and adds one to the replay count.
    if (currentLevel <= maxLevelPossible) SetCurrentLevel(currentLevel + 1);
    if (currentLevel > maxLevelPossible) {
        SetCurrentLevel(maxLevelPossible + 1);
        currentLevel = maxLevelPossible;
        if (gm) gm->ShowTrainGunProcess(currentLevel);
    } else if (gm) {
        gm->ShowTrainGunProcess(currentLevel - 1);
    }
    if (CharacterController* rider = CharacterController::Instance()) rider->Win();
    if (world().store().GetInt(SaveKeyName::CurrentLevel, 0) > maxLevelPossible)
        SetReplayMaxLevel(replayMaxLevel + 1);
}

void LevelManager::SpawnBoss(int bossIndex) {
    if (currentBoss) return;
    const Template* tmpl = nullptr;
    if (bossData && bossIndex > 0 && bossIndex < static_cast<int>(bossData->baseBoss.size()))
        tmpl = bossData->baseBoss[static_cast<size_t>(bossIndex)];
    if (!tmpl) {
        Log::Error("SpawnBoss: there is no boss template {}", bossIndex);
        // With no boss to die, the flag has to be cleared here, or DelayBossDeathToNextTurn would
        // wait forever.
        isHasBossInTurn = false;
        return;
    }
    EnemySpawner* spawner = EnemySpawner::Instance();
    Vec3 at = spawner ? spawner->SpawnPosition(5) : Vec3{};
    GameObject* boss = world().Instantiate(*tmpl, at, {});
    currentBoss = boss ? boss->GetComponentInChildren<BaseBoss>(true) : nullptr;
    if (currentBoss) {
        // The rates come from the turn at the current position, so the indexes must still point at
        // the turn that asked for this boss. Without a turn both rates are 1.
        const Turn* turn = CurrentTurn();
        currentBoss->SetUpBaseData(turn ? turn->boss.damageRate : 1, turn ? turn->boss.hpRate : 1);
    }
    EventDispatcher::PostEvent(this, EventID::StartShoot);
    if (warning) warning->SetActive(false);
    EventDispatcher::PostEvent(this, EventID::HasBoss);
}

void LevelManager::BossDeath() {
    // Clearing the turn flag releases the routines waiting for the boss to be gone.
    isHasBossInTurn = isHasBossInCheckpoint = false;
    // If the time to stop came while the boss was alive, the train's stop is started now.
    if (isEnoughTimeToStopTrain && !GameManager::IsPauseGame()) {
        Log::Message("Stop ga khi Boss chết");
        StartRoutine(DelayTunnelToStopBeforeGate());
    }
}

void LevelManager::DestroyBoss() {
    if (currentBoss) currentBoss->DestroyAll();
}

void LevelManager::TrainLose() {
    if (currentBoss) currentBoss->SetIdleTrainLose();
}

void LevelManager::Revival() {
    // Shooting resumes only if the turn still has something to fight.
    if (enemySpawnedCount > 0 || isHasBossInTurn) {
        EventDispatcher::PostEvent(this, EventID::StartShoot);
        if (isHasBossInTurn && currentBoss) currentBoss->ContinueAttack();
        // A raider that ran off while the train was down never reported: its part of the turn is over.
        else if (isHasBossInTurn)
            BossDeath();
    }
}

void LevelManager::ChangeToHome() {
    // Routines go first, so none can start another turn or wave while the level is being cleared.
    StopAllRoutines();
    DestroyBoss();
    enemySpawnedCount = 0;
    if (GameManager* gm = GameManager::Instance()) gm->screenName = ScreenName::Home;
    if (gunner) gunner->KillAll();
}

}  // namespace rg
