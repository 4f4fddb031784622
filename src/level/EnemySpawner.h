#pragma once
#include <vector>

#include "core/Singleton.h"
#include "platform/math/Vec.h"
#include "platform/world/Ref.h"

namespace rg {

// The range of spawn points one enemy kind may use.
struct EnemySpawnPos {
    int index = 0;
    int startSpawnHour = 0;
    int endSpawnHour = 0;
};

// Owns the spawn points: every descendant of its object, in hierarchy order.
class EnemySpawner : public Singleton<EnemySpawner> {
public:
    std::vector<Ref<GameObject>> spawnPoses;
    std::vector<float> percentDirs;
    std::vector<EnemySpawnPos> enemySpawnPoses;
    int oldSpawnPos = 0;

    void Start() override;
    // Picks a spawn point for one enemy of the kind, never the point chosen last.
    Vec3 SpawnPos(int enemyIndex);
    Vec3 SpawnPosition(int spawnIndex) const;
    float PercentDir(int spawnIndex) const;
    void CollectSpawnPoses();
};

}  // namespace rg
