// The level flow's part in the stations, the gates, the stop before a gate and the tunnel.
#include <cmath>

#include "audio/SoundManager.h"
#include "boosters/BoosterManager.h"
#include "core/Common.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/QorUtility.h"
#include "core/SaveKeyName.h"
#include "core/TweenID.h"
#include "level/LevelManager.h"
#include "level/ParallaxManager.h"
#include "level/Station.h"
#include "level/StationPoint.h"
#include "level/TrainMovement.h"
#include "level/Tunnel.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"
#include "services/RemoteConfig.h"
#include "train/TrainController.h"
#include "ui/InGamePopup.h"
#include "ui/TrainProcessUi.h"
#include "ui/TrainWaveProcess.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

namespace rg {

namespace {
TrainWaveProcess* WaveStrip() {
    UiManager* ui = UiManager::Instance();
    return ui && ui->inGamePopup ? ui->inGamePopup->trainWaveProcess.get() : nullptr;
}
TrainProcessUi* Rail() {
    UiManager* ui = UiManager::Instance();
    return ui && ui->inGamePopup ? ui->inGamePopup->trainProcessUi.get() : nullptr;
}
}  // namespace

// Leaves a station for the next stretch. Everything that starts the travel sits in the gate's
// callback, so without a station nothing moves or spawns. At the start of a level the checkpoint
// index is kept; otherwise it advances by one.
void LevelManager::StartMoveAndSpawnEnemy(bool isStartLevel) {
    Log::Message("Open Right Gate");
    TrainController* train = TrainController::Instance();
    if (train && train->gun) train->gun->SetRotationZero();
    if (UiManager* ui = UiManager::Instance()) {
        ui->ShowBarrier();
        // Looks the UI up again instead of capturing it, since it may be gone after 0.8 seconds.
        world().tweens().DelayedCall(0.8f, [] {
            if (UiManager* u = UiManager::Instance()) u->DisableBarrier();
        });
    }
    if (!station) return;
    station->OpenRightGate([this, isStartLevel] {
        ImpostorScare();
        Log::Message("Station move back and StartMoveAndSpawn Enemy");
        if (!isStartLevel) {
            // The index must advance before the boss check, the travel timer and the spawn routine
            // below, which all work from the current checkpoint.
            checkpointIndex += 1;
            if (TrainWaveProcess* strip = WaveStrip()) strip->NextPoint();
        }
        waveIndex = turnIndex = 0;
        isTrainMovedToBeforeGate = false;
        isHasBossInCheckpoint = CheckpointHasBoss();
        if (station && stationPoint) {
            // The tween is speed based, so BaseSpeedMove is a speed here and the time follows from
            // the distance. The station is switched off when it reaches the end point.
            Station* s = station.get();
            world()
                .tweens()
                .MoveX(s->transform(), stationPoint->endPoint.x - s->offset, Common::BaseSpeedMove)
                .SetSpeedBased()
                .SetEase(Ease::Linear)
                .OnComplete([s] { s->gameObject().SetActive(false); });
        }
        TrainController* t = TrainController::Instance();
        if (t && t->movement) t->movement->StartMove();
        DelayToBeforeBarrierCheckPointOrStation();
        GunnerMoveToTrain();
        if (BoosterManager* boosters = BoosterManager::Instance()) boosters->ResetCountSpawned();
        StartRoutine(DelayToSpawnEnemy(def->delayToStartCheckpoint));
    });
}

// Holds the checkpoint's countdown, which carries this id; the spawn routine lets it run on when a
// turn begins.
void LevelManager::PauseTrainMoveToCheckPoint() {
    world().tweens().Pause(TweenId(TweenID::TrainMoveToCheckpoint));
}

void LevelManager::ContinueTrainMoveToCheckPoint() {
    world().tweens().Play(TweenId(TweenID::TrainMoveToCheckpoint));
}

// Starts the countdown for one checkpoint and clears the flags of the previous stop, without which
// StopBeforeGate would return at once. A missing checkpoint counts as a duration of 0.
void LevelManager::DelayToBeforeBarrierCheckPointOrStation() {
    isEnoughTimeToStopTrain = false;
    isExecuteStopBeforeGate = false;
    Log::Message("DelayToBeforeBarrierCheckPointOrStation");
    const CheckpointStation* cp = CurrentCheckpoint();
    float duration = cp ? static_cast<float>(cp->moveToCheckpointDuration) : 0;
    // The HUD train marker travels to the next checkpoint mark over the same time.
    if (TrainProcessUi* rail = Rail()) rail->MoveToNextCheckpoint(checkpointIndex + 1, duration);
    // The wait is a tween sequence rather than a routine so that it can be paused and resumed by
    // its id.
    world()
        .tweens()
        .NewSequence()
        .AppendInterval(duration)
        .AppendCallback([this] {
            // Raised before the checks, so it records that the time is up even when a boss or a
            // paused game keeps the gate from being called in here.
            isEnoughTimeToStopTrain = true;
            if (isHasBossInCheckpoint || GameManager::IsPauseGame()) return;
            Log::Message("Stop ga khi đủ thời gian");
            StartRoutine(DelayTunnelToStopBeforeGate());
        })
        .SetId(TweenId(TweenID::TrainMoveToCheckpoint))
        .SetLink(life());
}

// Polls until the tunnel leaves room for the gate, then stops the train; with no tunnel shown the
// wait ends at once.
Routine LevelManager::DelayTunnelToStopBeforeGate() {
    co_await Until([this] { return EnoughDistanceToShowCPWithTunnel(); });
    StopBeforeGate();
}

bool LevelManager::EnoughDistanceToShowCPWithTunnel() const {
    if (!tunnel || !tunnel->shown()) return true;
    TrainController* train = TrainController::Instance();
    float trainX = train ? train->transform().position().x : 0;
    float entrance = tunnel->EntranceWorldX(), exit = tunnel->ExitWorldX();
    // Never while the train is inside: from there the nearer end can be the entrance left behind while the
    // bore runs on past where the gate would stand.
    if (entrance <= trainX && trainX < exit) return false;
    // The gate nearer to the train, the entrance on a tie.
    float gate = std::fabs(exit - trainX) < std::fabs(entrance - trainX) ? exit : entrance;
    // With the default distances and the train at 0, a tunnel from 25 to 60 has its entrance
    // nearer at 25, less than the 30 needed ahead, so the stop waits. Once the tunnel lies behind,
    // from -47 to -12, the exit is nearer at 12 and the 10 needed behind is met.
    float d = std::fabs(gate - trainX);
    if (gate > trainX) return d >= def->minDisWithRightGate;
    return d >= def->minDisWithLeftGate;
}

void LevelManager::StopBeforeGate() {
    // Several paths may ask for the stop, but only the first per checkpoint acts. The flag is set
    // after the station tests, so a call made without a station does not use up the stop.
    if (isExecuteStopBeforeGate || !station || !stationPoint) return;
    isExecuteStopBeforeGate = true;
    // A quick checkpoint can end while the station is still sliding away from its start; that move would
    // hide the arriving gate when it finished, and the train could never enter the station.
    world().tweens().Kill(TweenId(static_cast<const void*>(&station->transform())));
    // The station is set up at the start point before it is shown, so it does not appear at its
    // old place.
    station->SetupStationOrCheckpoint(stationPoint->startPoint, !LastCheckpoint());
    station->gameObject().SetActive(true);
    if (ParallaxManager* parallax = ParallaxManager::Instance())
        parallax->StopMove(def->startToBeforeBarrierTime);
    // The gate slides in over the same time the scenery takes to stop, so both come to rest
    // together.
    world()
        .tweens()
        .MoveX(station->transform(), stationPoint->beforeBarierPoint.x + station->offset,
               def->startToBeforeBarrierTime)
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            // The ExpMoveBackX tweens stand still while the train does; EnterStation plays them
            // again when it moves on.
            world().tweens().Pause(TweenId(TweenID::ExpMoveBackX));
            isTrainMovedToBeforeGate = true;
            EventDispatcher::PostEvent(this, EventID::TrainStopMove);
            if (TrainController* train = TrainController::Instance()) train->SetIdleAnimStopBeforeGate();
        });
}

void LevelManager::OpenLeftGateThenMoveToCenterStation() {
    StartRoutine(EnterStation());
}

// A chain of callbacks: left gate opens, station slides to the centre, gate closes, next
// checkpoint. Each step starts only when the one before reports its end, and a missing station
// breaks the chain.
Routine LevelManager::EnterStation() {
    isTrainMovedToBeforeGate = false;
    co_await Seconds(0.5f);
    if (UiManager* ui = UiManager::Instance()) ui->ShowBarrier();
    // The gun selection flag is set only when more than one gun is unlocked, so there is a choice
    // to offer.
    if (GameManager* gm = GameManager::Instance(); gm && gm->gunUnlocked.size() > 1)
        QorUtility::SetFlagPrefs(SaveKeyName::CanShowSelectGun, 1);
    if (!station) co_return;
    station->OpenLeftGate([this] {
        if (TrainWaveProcess* strip = WaveStrip()) strip->NextPoint();
        ImpostorWin();
        TrainController* train = TrainController::Instance();
        if (train) train->ContinueMove();
        if (ParallaxManager* parallax = ParallaxManager::Instance()) parallax->StartMove();
        world().tweens().Play(TweenId(TweenID::ExpMoveBackX));
        // The train's stop is given the same duration as the station's slide to x 0 below, so the
        // two end together.
        if (train && train->movement) {
            train->movement->StartSmokeFly();
            train->movement->StopMove(def->startToBeforeBarrierTime);
        }
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySingleSoundFx(SingleSoundFx::TrainMoving, false);
        if (train && train->gun) train->gun->ResetAngleShoot();
        if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance()) {
            // The index is zero based, the reported number one based: checkpointIndex 0 is sent as
            // 1.
            if (LastCheckpoint())
                analytics->PushEvent(FireBaseEventID::LEVEL_CP_WIN_, "");
            else
                analytics->PushEvent(FireBaseEventID::LEVEL_CP_, std::to_string(checkpointIndex + 1));
        }
        if (!station) return;
        world()
            .tweens()
            .MoveX(station->transform(), 0, def->startToBeforeBarrierTime)
            .SetEase(Ease::Linear)
            .OnComplete([this] {
                if (UiManager* ui = UiManager::Instance()) ui->DisableBarrier();
                if (ParallaxManager* parallax = ParallaxManager::Instance()) parallax->StopMove();
                world().tweens().Pause(TweenId(TweenID::ExpMoveBackX));
                if (!station) return;
                station->CloseLeftGate([this] {
                    // The interstitial is tried here only when the remote setting does not place
                    // it at the ability choice; without a remote config none is tried.
                    RemoteConfig* remote = RemoteConfig::Instance();
                    if (remote && !remote->InLevelShowInterChooseAbility())
                        if (ISAdsManager* ads = ISAdsManager::Instance())
                            ads->CheckAndShowInterstitial(InterAdType::NextStation);
                    // The link drops the pending call if this manager is destroyed within the 0.2
                    // seconds.
                    world().tweens().DelayedCall(0.2f, [this] { NextCheckPoint(); }).SetLink(life());
                });
            });
    });
}

void LevelManager::CheckToShowTunnel() {
    // A tunnel is considered only in the first turn of a checkpoint's first wave, and not while
    // one is still shown.
    if (waveIndex != 0 || turnIndex != 0 || !tunnel || tunnel->shown()) return;
    const CheckpointStation* cp = CurrentCheckpoint();
    float duration = cp ? static_cast<float>(cp->moveToCheckpointDuration) : 0;
    // With the default settings and a duration of 40, the delay falls between 1 and 0.5 * 40 = 20
    // seconds, so the tunnel starts in the first half of the travel.
    float delay =
        world().random().Range(def->minDelayTimeShowTunnel, def->maxPercentDurationShowTunnel * duration);
    StartRoutine(DelayShowTunnel(delay));
}

Routine LevelManager::DelayShowTunnel(float delayTime) {
    co_await Seconds(delayTime);
    // The tunnel belongs to the travel: once the gate is called in, it would come up over the station.
    if (isExecuteStopBeforeGate) co_return;
    const CheckpointStation* cp = CurrentCheckpoint();
    float duration = cp ? static_cast<float>(cp->moveToCheckpointDuration) : 0;
    TrainProcessUi* rail = Rail();
    // The share of the way left, read from the HUD rail, turns into a distance: 0.75 of a duration
    // of 40 is 30 seconds of travel at BaseSpeedMove. Without the rail the whole way counts as
    // left.
    float remainingShare = rail ? rail->DisRemainPercent(checkpointIndex + 1) : 1.0f;
    float remaining = remainingShare * duration * Common::BaseSpeedMove;
    // No stretch follows the last checkpoint, so its length is 0; otherwise the current duration
    // stands in for the next one.
    float next = LastCheckpoint() ? 0 : Common::BaseSpeedMove * duration;
    if (tunnel) tunnel->SetInitData(remaining, LastCheckpoint(), next);
}

}  // namespace rg
