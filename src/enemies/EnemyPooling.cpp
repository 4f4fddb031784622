#include "enemies/EnemyPooling.h"

#include "platform/world/World.h"

namespace rg {

void EnemyPooling::Show(const Enemy& enemy, Vec3 pos, int spawnIndex) {
    ++totalEnemy;
    shown.push_back({enemy.index, pos, spawnIndex});
}

}  // namespace rg
