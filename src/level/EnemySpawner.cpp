/*
 * Turns the object's descendants into an indexed list of spawn points and draws from it within
 * each enemy kind's range. Start fills the list, so draws before it find no points and fall into
 * the error path. `oldSpawnPos` is shared by all kinds.
 */
#include "level/EnemySpawner.h"

#include "level/ScaleCamera.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace rg {

void EnemySpawner::Start() {
    float scaler = ScaleCamera::Scaler();
    // Only ever enlarges: a scaler of 0.8 gives 1.25, one of 1.2 leaves the size alone.
    float factor = scaler < 1 ? 1 / scaler : 1;
    Vec3 s = transform().localScale();
    transform().SetLocalScale(s * factor);
    CollectSpawnPoses();
}

void EnemySpawner::CollectSpawnPoses() {
    spawnPoses.clear();
    auto collect = [&](auto& self, Transform& t) -> void {
        // Depth first, a parent before its children: A with child B, then C, gives 0, 1, 2.
        // Reordering the hierarchy therefore renumbers the points.
        for (Transform* child : t.children()) {
            spawnPoses.push_back(&child->gameObject());
            self(self, *child);
        }
    };
    collect(collect, transform());
}

Vec3 EnemySpawner::SpawnPos(int enemyIndex) {
    if (enemyIndex < 0 || enemyIndex >= static_cast<int>(enemySpawnPoses.size()) || spawnPoses.empty()) {
        Log::Error("EnemySpawner: no spawn range for enemy kind {}", enemyIndex);
        // Falls back to the point chosen last, without a new draw.
        return SpawnPosition(oldSpawnPos);
    }
    const EnemySpawnPos& range = enemySpawnPoses[static_cast<size_t>(enemyIndex)];
    int point = world().random().RangeInclusive(range.startSpawnHour, range.endSpawnHour);
    // A one-point range accepts the repeat instead of drawing for ever.
    while (point == oldSpawnPos && range.endSpawnHour > range.startSpawnHour)
        point = world().random().RangeInclusive(range.startSpawnHour, range.endSpawnHour);
    oldSpawnPos = point;
    return SpawnPosition(point);
}

Vec3 EnemySpawner::SpawnPosition(int spawnIndex) const {
    // An unknown index or an empty entry gives the world origin.
    if (spawnIndex < 0 || spawnIndex >= static_cast<int>(spawnPoses.size()) ||
        !spawnPoses[static_cast<size_t>(spawnIndex)])
        return {};
    return spawnPoses[static_cast<size_t>(spawnIndex)]->transform().position();
}

float EnemySpawner::PercentDir(int spawnIndex) const {
    if (spawnIndex < 0 || spawnIndex >= static_cast<int>(percentDirs.size())) return 0;
    return percentDirs[static_cast<size_t>(spawnIndex)];
}

}  // namespace rg
