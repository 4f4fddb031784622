/*
 * Reads a table of sprite names and sizes from JSON into the game data, then hands each pair to a
 * world's UI. Load checks the table against the abilities and guns already in the game data, so
 * both must be filled before it runs. Problems are collected while reading and passed to the
 * caller's list at the end; sizes that were read are stored even when the check then finds one
 * missing.
 */
#include "scene/SpriteSizes.h"

#include <algorithm>

#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"
#include "platform/ui/UiSystem.h"
#include "scene/GameData.h"

namespace rg {

void SpriteSizes::Load(const std::string& dir, GameData& data, std::vector<std::string>& errors) {
    const std::string path = dir + "/" + kFile;
    DataErrors e(path);
    JsonParse parse;
    if (ReadJsonFile(path, e, parse)) {
        JsonFields top(parse.root, "", e);
        top.OptString("description", "");
        if (const Json* sprites = top.Object("sprites")) {
            JsonFields list(*sprites, "sprites", e);
            for (const auto& [key, value] : sprites->members())
                data.spriteSizes.sizes.push_back(
                    {key, list.Vector2(key.c_str(), bounds::kPositiveCanvasDistance)});
            list.Finish();
            // What the game shows at its own size must have one.
            auto need = [&](const std::string& sprite, const std::string& user) {
                const auto& s = data.spriteSizes.sizes;
                // An empty name counts as satisfied, so an ability or gun without a sprite raises
                // no error.
                if (sprite.empty() ||
                    std::any_of(s.begin(), s.end(), [&](auto& p) { return p.first == sprite; }))
                    return;
                list.Error("no size for \"" + sprite + "\", which " + user + " shows at its own size");
            };
            for (const AbilityGen& gen : data.abilities.abilityGens)
                for (const Ability& a : gen.abilities)
                    need(a.sprite, "the ability " + a.name);
            for (const GunInfo& gun : data.guns.guns)
                need(gun.iconSelect, "the gun " + gun.name);
        }
        top.Finish();
    }
    // Appended, not assigned, so the messages of loaders that ran earlier stay in the list.
    for (const std::string& m : e.messages())
        errors.push_back(m);
}

void SpriteSizes::Apply(World& world) const {
    UiSystem& ui = UiSystem::Of(world);
    for (const auto& [key, size] : sizes)
        ui.SetSpriteSize(key, size);
}

}  // namespace rg
