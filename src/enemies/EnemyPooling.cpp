/*
 * Starts enemies from per-kind sub-pools and keeps the list of those living. Show adds an enemy to
 * the list and EnemyDeath, called from the enemy's own Death, takes it out; random targeting draws
 * from that list, while the other searches look at active objects in the sub-pools.
 */
#include "enemies/EnemyPooling.h"

#include <algorithm>

#include "core/ListExtension.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace rg {

void EnemyPooling::Show(const Enemy& enemy, Vec3 pos, int spawnIndex) {
    EnemyMiniActivePooling* sub = Sub(enemy.index);
    BaseEnemy* baseEnemy = sub ? sub->ShowAndReturn(pos) : nullptr;
    if (!baseEnemy) {
        Log::Error("EnemyPooling: there is no enemy template {}", enemy.index);
        return;
    }
    // Reached only once an enemy was obtained, so a missing template changes neither the count nor
    // the list.
    totalEnemy += 1;
    baseEnemy->StartMove(spawnIndex, enemy.damageRate, enemy.hpRate);
    enemies.push_back(baseEnemy);
}

void EnemyPooling::EnemyDeath(BaseEnemy* baseEnemy) {
    auto it = std::find(enemies.begin(), enemies.end(), baseEnemy);
    if (it != enemies.end()) enemies.erase(it);
    totalEnemy -= 1;
}

BaseEnemy* EnemyPooling::FindOneEnemyPossible() const {
    for (int key : keysInOrder()) {
        auto it = poolingDicts.find(key);
        if (it == poolingDicts.end() || !it->second) continue;
        for (const Ref<BaseEnemy>& e : it->second->pools)
            if (e && e->gameObject().activeInHierarchy()) return e.get();
    }
    return nullptr;
}

BaseEnemy* EnemyPooling::FindClosestEnemy(Vec3, const GameObject* oldEnemy) const {
    // The list normally includes the enemy just hit, so a single entry leaves no one to bounce to.
    if (enemies.size() < 2) {
        Log::Warning("No enemies found!");
        return nullptr;
    }
    // Guards the redraw: with no candidate left it would never end.
    const bool any = std::any_of(enemies.begin(), enemies.end(),
                                 [&](const Ref<BaseEnemy>& e) { return e && &e->gameObject() != oldEnemy; });
    if (!any) return nullptr;
    for (;;) {
        const Ref<BaseEnemy>& pick = ListExtension::GetRandom(enemies);
        if (pick && &pick->gameObject() != oldEnemy) return pick.get();
    }
}

// Looks at the sub-pools instead of `enemies`, so ClearAllEnemy does not change the result.
int EnemyPooling::ActiveEnemyCount() const {
    int n = 0;
    for (const auto& [key, sub] : poolingDicts)
        if (sub) n += static_cast<int>(sub->activeCount());
    return n;
}

}  // namespace rg
