#pragma once
#include <any>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "level/LevelData.h"
#include "platform/world/Ref.h"

namespace rg {

class Station;
class StationPoint;
class Tunnel;
class BaseBoss;
class BaseEnemy;
class CratoMiniBoss;
class Gunner;
struct BossData;

// Authored timings and distances of the level flow.
struct LevelManagerDef {
    float delayWarning = 2;  // how long the boss banner shows before the boss turn's enemies come
    float startToBeforeBarrierTime = 2;
    float minDelayTimeShowTunnel = 1;
    float maxPercentDurationShowTunnel = 0.5f;
    float minDisWithRightGate = 30;
    float minDisWithLeftGate = 10;
    float delayToStartCheckpoint = 2;
    float delaySpawnEnemyNextWave = 3;
    float delayEndWaveToCheckpoint = 3;
};

// Plays one level of the level table: checkpoints, waves and turns, the boss of a boss turn, the hand-off
// of each wave's end to the seed pull and the ability offers, the stops before the gates, and the win.
class LevelManager : public Singleton<LevelManager> {
public:
    const LevelManagerDef* def = nullptr;
    const LevelData* levelData = nullptr;
    const BossData* bossData = nullptr;

    int currentLevel = 1;
    int maxLevelPossible = 10;
    int replayMaxLevel = 0;
    const Level* currentData = nullptr;
    int checkpointIndex = 0;
    int waveIndex = 0;
    int turnIndex = 0;

    std::vector<Enemy> enemies;  // the working copy of the current turn's entries
    int enemySpawnedCount = 0;
    Ref<BaseBoss> currentBoss;
    bool isHasBossInTurn = false;
    bool isHasBossInCheckpoint = false;
    Ref<GameObject> warning;

    Ref<Station> station;
    Ref<StationPoint> stationPoint;
    Ref<Tunnel> tunnel;
    bool isTrainMovedToBeforeGate = false;
    bool isEnoughTimeToStopTrain = false;
    bool isExecuteStopBeforeGate = false;

    Ref<Gunner> gunner;
    bool isAutoControlGun = false;
    Ref<BaseEnemy> curEnemy;  // the enemy the automatic aim follows

    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int value);
    int ReplayMaxLevel() const { return replayMaxLevel; }
    void SetReplayMaxLevel(int value);

    bool LastTurn() const;
    bool LastWave() const;
    bool LastCheckpoint() const;
    bool LastAfterAll() const { return LastCheckpoint() && LastWave() && LastTurn(); }
    bool CheckpointHasBoss() const;
    std::string CurrentCPWaveTurn() const;
    std::string LastCharMax() const;
    bool GunnerCanShoot() const;
    bool EnoughDistanceToShowCPWithTunnel() const;
    const CheckpointStation* CurrentCheckpoint() const;
    const Turn* CurrentTurn() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The state machine.
    void SetupNewLevel();
    void StartLevel();
    void StartMoveAndSpawnEnemy(bool isStartLevel);
    void NextTurn();
    void NextWave();
    void PullAllExpSeedEndWave();
    void DelayNextWaveOrCheckpoint();
    void NextCheckPoint();
    void Win();

    // Bosses.
    void SpawnBoss(int bossIndex);
    void BossDeath();
    void BossCratoMiniDeath(CratoMiniBoss* cratoMini);
    void DestroyBoss();
    // A living half of a hidden Crato, or none: the gunner ally's target once the big boss is gone.
    CratoMiniBoss* FindBossMini() const;
    // Developer control: the gun follows the first enemy on the field by itself.
    void SetAutoShootEnemy();

    // Travel.
    void PauseTrainMoveToCheckPoint();
    void ContinueTrainMoveToCheckPoint();
    void DelayToBeforeBarrierCheckPointOrStation();
    void StopBeforeGate();
    void OpenLeftGateThenMoveToCenterStation();
    void CheckToShowTunnel();

    // Losing, reviving, leaving.
    void Revival();
    void TrainLose();
    void ChangeToHome();

    // The yellow gunner ally.
    void CheckAndSpawnGunnerYellow();
    void GunnerMoveToTrain();
    void ImpostorStartShoot();
    void ImpostorStopShoot();
    void ImpostorScare();
    void ImpostorInitData();
    void ImpostorLose();
    void ImpostorWin();
    void ImpostorHit();
    void ImpostorJumpDownDelayUpgrade(bool isImmediate);
    void ImpostorJumpUpToTrain();

    // Routines, public so that tests and the gift screen can follow them.
    Routine DelayToSpawnEnemy(float delayTime);
    Routine DelayBossDeathToNextTurn();
    Routine DelayToPullAllExpSeedEndWave();
    Routine DelayTunnelToStopBeforeGate();
    Routine DelayShowTunnel(float delayTime);

private:
    void OnEnemyDeath();
    void RegisterEnemyDeath();
    void SetUpProgressBars();
    Routine PullSeedsAfterEgg();
    Routine EnterStation();
    Routine SpawnGunnerYellow(bool isMoveToTrain);
};

}  // namespace rg
