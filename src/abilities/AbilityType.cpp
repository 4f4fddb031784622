/*
 * Converts ability types to names and back by searching one shared table, so the two directions
 * cannot disagree.
 */
#include "abilities/AbilityType.h"

namespace rg {

namespace {
struct Named {
    AbilityType type;
    const char* name;
};
// Rows are matched by type, not by position, since the enum has gaps: DiagonalBullet is 6 but sits
// at index 4. A new ability needs a row here, or it has no name and cannot be parsed.
constexpr Named kNames[] = {
    {AbilityType::Multishot, "Multishot"},
    {AbilityType::BouncingBullet, "BouncingBullet"},
    {AbilityType::DouBullet, "DouBullet"},
    {AbilityType::Piercingshot, "Piercingshot"},
    {AbilityType::DiagonalBullet, "DiagonalBullet"},
    {AbilityType::AttackBoost, "AttackBoost"},
    {AbilityType::AttackSpeedBoost, "AttackSpeedBoost"},
    {AbilityType::CriticalMaster, "CriticalMaster"},
    {AbilityType::HpBoost, "HpBoost"},
    {AbilityType::Heal, "Heal"},
    {AbilityType::DeathBomb, "DeathBomb"},
};
}  // namespace

const char* AbilityTypeName(AbilityType type) {
    for (const Named& n : kNames)
        if (n.type == type) return n.name;
    return "";
}

// The match is exact and case-sensitive, and out is left untouched on failure.
bool AbilityTypeFromName(const std::string& name, AbilityType& out) {
    for (const Named& n : kNames) {
        if (name == n.name) {
            out = n.type;
            return true;
        }
    }
    return false;
}

}  // namespace rg
