#pragma once
#include <string>
#include <vector>

#include "abilities/AbilityType.h"

namespace rg {

// One catalogue entry.
struct Ability {
    std::string name;
    AbilityGenType abilityGenType = AbilityGenType::Bullets;
    AbilityType abilityType = AbilityType::Multishot;
    std::string sprite;
    int maxSelect = 0;  // the level cap; 0 = none
    bool isUnlockByProcess = false;
    std::vector<AbilityType> conflictAbilities;

    bool IsMaxSelect(int currentAbilityLevel) const {
        return maxSelect != 0 && currentAbilityLevel >= maxSelect;
    }
    bool IsContainConflictAbility(AbilityType otherType) const {
        for (AbilityType t : conflictAbilities)
            if (t == otherType) return true;
        return false;
    }
};

// One group of the catalogue.
struct AbilityGen {
    std::string name;
    AbilityGenType abilityGenType = AbilityGenType::Bullets;
    std::vector<Ability> abilities;
};

// The parameter records of the abilities (percentages are fractions and may be negative).
struct ShootAndDamage {
    float shootDurrationPercent = 0;
    float baseDamagePercent = 0;
};
struct Multishot {
    std::vector<ShootAndDamage> shootAndDamagelevels;  // entry L-1 for level L
};
struct BouncingBullet {
    int bouncingCount = 0;  // hits a bullet may make, the first included
    float baseDamagePercent = 0;
};
struct DouBullet {
    std::vector<float> baseDamagePercentLevels;
};
struct Piercingshot {
    float baseDamagePercentAfterPier = 0;
};
struct DiagonalBullet {
    float angleOffset = 0;
    int bulletCount = 1;
    float baseDamagePercent = 0;
};
struct AttackBoost {
    float baseDamagePercent = 0;
};
struct AttackSpeedBoost {
    float shootDurrationPercent = 0;
};
struct CriticalMaster {
    float critPercent = 0;
    float damageCritPercent = 0;
};
struct HpBoost {
    float baseMaxHp = 0;
};
struct Heal {
    float restoreHpPercent = 0;
};
struct DeathBomb {
    float damageToNearEnemyPercent = 0;
    float radiusExplosion = 0;
};

// The ability catalogue.
struct AbilityData {
    std::vector<AbilityGen> abilityGens;  // entry i is group i
    std::vector<AbilityType> effectSpawnBullet;
    std::vector<AbilityType> effectOnHitEnemyAbilities;
    std::vector<AbilityType> effectOnEnemyDeathAbilities;
    std::vector<AbilityType> effectImmediateAbilities;
    Multishot multishot;
    BouncingBullet bouncingBullet;
    DouBullet douBullet;
    Piercingshot piercingshot;
    DiagonalBullet diagonalBullet;
    AttackBoost attackBoost;
    AttackSpeedBoost attackSpeedBoost;
    CriticalMaster criticalMaster;
    HpBoost hpBoost;
    Heal heal;
    DeathBomb deathBomb;
};

// The frame sprites of the groups, by AbilityGenType.
struct AbilityBorderData {
    std::vector<std::string> borderSprites;
};

}  // namespace rg
