#pragma once
#include <cstdint>
#include <string>

namespace rg {

// The abilities; the values have gaps and are the numbers analytics suffixes carry.
enum class AbilityType : int32_t {
    Multishot = 1,
    BouncingBullet = 2,
    DouBullet = 3,
    Piercingshot = 4,
    DiagonalBullet = 6,
    AttackBoost = 7,
    AttackSpeedBoost = 8,
    CriticalMaster = 9,
    HpBoost = 10,
    Heal = 11,
    DeathBomb = 18,
};

// The ability groups; the value is also the group's index in the catalogue and the frame sprites.
enum class AbilityGenType : int32_t { Bullets = 0, Boosts = 1, Healths = 2, Elementals = 3, Explosive = 4 };
inline constexpr int kAbilityGenCount = 5;

// Effects shown when an enemy dies, by the ability of the same name.
enum class AbilityFxType : int32_t { DeathBomb = 0 };

const char* AbilityTypeName(AbilityType type);
// The type named `name` ("Multishot"); false when there is none.
bool AbilityTypeFromName(const std::string& name, AbilityType& out);

}  // namespace rg
