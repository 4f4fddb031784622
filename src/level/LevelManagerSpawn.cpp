// The turn routine: a turn's enemies come one by one at their kinds' spawn points, then its boss.
#include "boosters/BoosterManager.h"
#include "core/EventDispatcher.h"
#include "enemies/EnemyPooling.h"
#include "level/EnemySpawner.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"
#include "weapons/Gunner.h"

namespace rg {

// Runs one turn from its delay to its last spawn. The indices are read after the wait, so they
// must already point at the wanted turn by then; a missing turn is logged and nothing is spawned.
Routine LevelManager::DelayToSpawnEnemy(float delayTime) {
    co_await Seconds(delayTime);
    const Turn* turn = CurrentTurn();
    if (!turn) {
        Log::Error("DelayToSpawnEnemy: turn {} does not exist", CurrentCPWaveTurn());
        co_return;
    }
    // Entries are copied because the loop below counts them down and erases them, while the level
    // table must stay intact for replays. Counts of 3 and 2 give enemySpawnedCount 5.
    enemies.clear();
    enemySpawnedCount = 0;
    for (const Enemy& entry : levelData->enemies(*turn)) {
        enemies.emplace_back(entry);
        enemySpawnedCount += entry.count;
    }
    // In a boss turn the banner's wait comes before StartShoot and before the ordinary enemies
    // too, not just before the boss.
    if (turn->HasBoss()) {
        isHasBossInTurn = true;
        if (warning) warning->SetActive(true);
        co_await Seconds(def->delayWarning);
    } else {
        isHasBossInTurn = false;
    }
    EventDispatcher::PostEvent(this, EventID::StartShoot);
    ContinueTrainMoveToCheckPoint();
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(FireBaseEventID::LEVEL_P_, "_CP_" + CurrentCPWaveTurn());
    Log::Message("Spawn Enemy at {}", CurrentCPWaveTurn());
    EnemyPooling* pool = EnemyPooling::Instance();
    if (pool) pool->ClearAllEnemy();

    EnemySpawner* spawner = EnemySpawner::Instance();
    while (!enemies.empty()) {
        // Picks among the remaining entries, not among single enemies: with counts 5 and 1 left,
        // each entry has an even chance. The result indexes the vector directly, so the upper
        // bound has to be exclusive.
        int at = world().random().Range(0, static_cast<int>(enemies.size()));
        Enemy& entry = enemies[static_cast<size_t>(at)];
        Vec3 position = spawner ? spawner->SpawnPos(entry.index) : Vec3{};
        int spawnIndex = spawner ? spawner->oldSpawnPos : 0;
        if (pool) pool->Show(entry, position, spawnIndex);
        entry.count -= 1;
        if (entry.count <= 0) enemies.erase(enemies.begin() + at);
        co_await Seconds(world().random().Range(0.0f, 0.3f));
    }

    if (turn->HasBoss()) {
        // The boss comes only after the last ordinary enemy has been shown.
        SpawnBoss(turn->boss.index);
    } else if (gunner && gunner->MovingToTrain()) {
        gunner->MoveToTrainStartPos(false);
    }
    if (BoosterManager* boosters = BoosterManager::Instance()) boosters->CheckToShowTnt(true);
    CheckToShowTunnel();
    Log::Message("Spawn Eneemy = {}", enemySpawnedCount);
}

}  // namespace rg
