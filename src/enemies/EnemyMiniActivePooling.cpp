/*
 * Supplies enemies of one kind at a given point, null when none can be had, and switches returned
 * ones off before handing them to EnemyPooling.
 */
#include "enemies/EnemyMiniActivePooling.h"

#include "enemies/EnemyPooling.h"

namespace rg {

BaseEnemy* EnemyMiniActivePooling::ShowAndReturn(Vec3 point) {
    BaseEnemy* enemy = GetObjPossible();
    if (!enemy) return nullptr;
    enemy->transform().SetPosition(point);
    return enemy;
}

void EnemyMiniActivePooling::ReturnToPool(BaseEnemy* obj) {
    if (!obj) return;
    obj->gameObject().SetActive(false);
    if (EnemyPooling* enemies = EnemyPooling::Instance()) enemies->ReturnToPool(obj);
}

}  // namespace rg
