#pragma once
#include <vector>

#include "core/ClassInstance.h"
#include "level/LevelData.h"
#include "platform/math/Vec.h"
#include "platform/world/Component.h"

namespace rg {

// Creates, starts and tracks the regular enemies of a turn (the enemies themselves and their pools come
// with the combat; here the turn's spawns are counted).
class EnemyPooling : public Component {
public:
    static EnemyPooling* Instance() { return ClassInstance<EnemyPooling>::Get(); }
    void Awake() override { ClassInstance<EnemyPooling>::Set(this); }
    void OnDestroy() override { ClassInstance<EnemyPooling>::Clear(this); }

    int totalEnemy = 0;
    struct Shown {
        int kind;
        Vec3 pos;
        int spawnIndex;
    };
    std::vector<Shown> shown;  // every enemy started, in order

    void Show(const Enemy& enemy, Vec3 pos, int spawnIndex);
    void ClearAllEnemy() {}
};

}  // namespace rg
