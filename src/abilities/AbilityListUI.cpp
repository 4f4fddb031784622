/*
 * Fills the list with one pooled icon for each chosen ability, framed by its group, and scales the
 * list down when it holds more than ten. Disabling the list hands the icons back to the pool.
 */
#include "abilities/AbilityListUI.h"

#include "abilities/AbilitesSystem.h"

namespace rg {

float AbilityListUI::ScaleFor(int count) {
    if (count <= 10) return 1;
    // The inner division is on integers: 12 icons give 12 / 5 = 2, so the scale is 1 - 1/3, about
    // 0.67.
    return 1.0f - 1.0f / static_cast<float>(count / 5 + 1);
}

void AbilityListUI::Show() {
    gameObject().SetActive(true);
    AbilitesSystem* abilities = AbilitesSystem::Instance();
    const std::vector<Ability> taken =
        abilities ? abilities->GetListAbilityChoosed() : std::vector<Ability>{};
    for (const Ability& a : taken) {
        AbilityUiBasic* item = GetObjPossible();
        if (!item) continue;
        std::string frame;
        size_t group = static_cast<size_t>(a.abilityGenType);
        // Without border data, or with a group beyond its sprites, the frame name stays empty and
        // the icon is still set.
        if (abilityBorder && group < abilityBorder->borderSprites.size())
            frame = abilityBorder->borderSprites[group];
        item->SetIcon(a.sprite, frame);
    }
    const float s = ScaleFor(static_cast<int>(taken.size()));
    transform().SetLocalScale({s, s, s});
}

void AbilityListUI::OnDisable() {
    GenericObjectActivePooling<AbilityUiBasic>::OnDisable();
    ReturnAllToPool();
}

}  // namespace rg
