#pragma once
#include "core/Singleton.h"
#include "platform/math/Vec.h"

namespace rg {

class BaseBullet;

// The ability catalogue, the offers and the taken abilities (the draw and the effects come with the
// abilities; this holds what the level flow needs from them).
class AbilitesSystem : public Singleton<AbilitesSystem> {
public:
    bool isStartLevel = false;
    int chosenCount = 0;

    void ResetAbilityChoosed() { chosenCount = 0; }
    // Fills and spins the reels of an offer; here it only records which kind of offer is open.
    void SetupDataScrollers(bool isStartSelect) { isStartLevel = isStartSelect; }
    // A tap on a reel after it stopped: takes the card and closes the offer 0.4 s later.
    void ChooseAbilityEndWave(int abilityGenType, int abilityType, Vec3 scrollPos);
    void UpdateChooseAbilityGift() {}
    // Effect hooks: a player bullet's hit (after its damage was dealt) and a regular enemy's death.
    void ExecuteBulletHitEnemy(BaseBullet& baseBullet);
    void ExecuteEnemyWhenDeath(Vec3 enemyPos);

private:
    void CloseOffer();
};

}  // namespace rg
