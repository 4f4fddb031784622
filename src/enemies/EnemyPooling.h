#pragma once
#include <vector>

#include "core/ClassInstance.h"
#include "enemies/EnemyMiniActivePooling.h"
#include "level/LevelData.h"
#include "platform/math/Vec.h"
#include "pooling/GenericNestedPooling.h"

namespace rg {

// Creates, starts and tracks the regular enemies: one sub-pool per kind (EnemyName), made the first time
// the kind is shown. `enemies` holds the current turn's living enemies in spawn order.
class EnemyPooling : public GenericNestedPooling<BaseEnemy, EnemyMiniActivePooling> {
public:
    static EnemyPooling* Instance() { return ClassInstance<EnemyPooling>::Get(); }
    void Awake() override { ClassInstance<EnemyPooling>::Set(this); }
    void OnDestroy() override { ClassInstance<EnemyPooling>::Clear(this); }

    int totalEnemy = 0;  // enemies shown minus enemies dead
    std::vector<Ref<BaseEnemy>> enemies;

    void Show(const Enemy& enemy, Vec3 pos, int spawnIndex);
    void EnemyDeath(BaseEnemy* baseEnemy);
    // Forgets the list; the enemies themselves are untouched.
    void ClearAllEnemy() { enemies.clear(); }
    // Puts every enemy away without a death (a level's end): none of them is living any more.
    void ReturnAllToPool() {
        GenericNestedPooling::ReturnAllToPool();
        enemies.clear();
    }
    // The first active enemy, sub-pool by sub-pool in the order their kinds were first shown, object by
    // object in creation order; null when there is none.
    BaseEnemy* FindOneEnemyPossible() const;
    // A random living enemy other than the one on `oldEnemy` (the next target of a bouncing bullet;
    // `position` is not used); null, with a warning, when fewer than two enemies live.
    BaseEnemy* FindClosestEnemy(Vec3 position, const GameObject* oldEnemy) const;

    // Enemies active in the scene right now, of every kind.
    int ActiveEnemyCount() const;
};

}  // namespace rg
