#pragma once
#include <array>
#include <utility>
#include <vector>

#include "abilities/AbilityData.h"
#include "core/Singleton.h"
#include "platform/math/Vec.h"
#include "platform/world/Ref.h"

namespace rg {

class BaseBullet;
class AbilityController;

// The ability catalogue, the abilities taken in this level, the offer draw and the choice bookkeeping,
// and the effects of the abilities taken.
class AbilitesSystem : public Singleton<AbilitesSystem> {
public:
    std::array<Ref<AbilityController>, 3> scrollers;
    const AbilityData* abilityData = nullptr;
    std::vector<Ability> abilitiesPossible;
    std::vector<int> defaultGens;
    std::vector<int> genPossibles;
    std::vector<Ability> selectAbilities;
    bool isStartLevel = false;
    std::vector<std::pair<AbilityType, int>> abilitiesChoosed;  // in the order first taken
    int startSelectCount = 0;
    int abilityLevel = 0;
    std::vector<AbilityType> abilityGiftSelects;
    float minHpPercentShowHpBoost = 0.7f;

    void Start() override;

    // Offers and choices.
    void SetupDataScrollers(bool isStartLevel, float delayScroll = 0);
    void RandomAbility();
    std::vector<Ability> AbilitiesCanRandom(int gen) const;
    void ChooseAbilityEndWave(AbilityGenType abilityGenType, AbilityType abilityType, Vec3 scrollPos);
    void ClaimAllAbility();
    void ClaimEndWaveAbility();
    void ChooseAllAbilityEndWave(AbilityGenType abilityGenType, AbilityType abilityType, Vec3 scrollPos);
    void DisableOrShowNextAbility();
    void ChooseAbility(AbilityType abilityType);
    void EnableButtonScroll();
    void SetupStartDataScrollers();
    void ChooseAbilityStartLevel(AbilityController* controller, AbilityGenType abilityGenType,
                                 AbilityType abilityType, Vec3 scrollPos, bool isChangeStartSelectCount);
    void ChangeStartSelectCount();

    // The end-of-checkpoint gift.
    Ability GetRandomAbilityBy(AbilityGenType abilityGenType) const;
    void ChooseAbilityTemp(AbilityType abilityType) { abilityGiftSelects.push_back(abilityType); }
    void UpdateChooseAbilityGift();
    bool IsShowSelectGun() const;

    // Queries and reset.
    std::vector<Ability> GetListAbilityChoosed() const;
    bool IsAbilityChoosed(AbilityType type) const;
    int LevelOf(AbilityType type) const;
    int ShootCount(AbilityType type) const { return LevelOf(type) + 1; }
    // Ability levels taken in this level, all abilities together.
    int TakenCount() const {
        int n = 0;
        for (const auto& [type, level] : abilitiesChoosed)
            n += level;
        return n;
    }
    void ResetAbilityChoosed() { abilitiesChoosed.clear(); }

    // Effects.
    void NewAbilityExecute(AbilityType abilityType, int level);
    void ExecuteBulletHitEnemy(BaseBullet& baseBullet);
    bool HasBulletHitEnemyAbility() const;
    bool IsAbilityInHitEnemy(AbilityType type) const;
    void ExecuteEnemyWhenDeath(Vec3 enemyPos);

    // The flattened catalogue (done when first active; callable earlier for tests).
    void FlattenCatalogue();

private:
    void DrawOffer(bool startLevel);
    const std::vector<Ability>& GroupAbilities(int gen) const;
    void PickEffects(AbilityGenType group, AbilityType type, Vec3 scrollPos);
    void CloseOfferLater();
    void CloseOffer();
    void DisableActiveButtons();
};

}  // namespace rg
