#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bosses/BossDef.h"
#include "platform/world/Template.h"

namespace rg {

class World;
struct GameData;

// The bosses' authored content (data/bosses.json) and their skeletons (data/skeletons_bosses.json, added
// to GameData::skeletons): every boss template by name, and which of them the level table's boss indices
// name.
struct BossContent {
    static constexpr const char* kMiniBossKey = "CratoMiniBoss";  // the halves' template, loaded by key

    std::vector<std::unique_ptr<BossDef>> templates;
    std::vector<const BossDef*> baseBoss;  // by boss index; entry 0 is never spawned
    const CratoMiniBossDef* cratoMini = nullptr;

    const BossDef* Find(const std::string& name) const;
};

// Reads and checks the boss files, then fills `data.bossContent` and the boss templates of
// `data.bossTemplates` (template i builds the boss of index i).
void LoadBossContent(const std::string& dir, GameData& data, std::vector<std::string>& errors);
// Makes the template of one boss: its object tagged "Boss" with the hit box, figure, points, health bar
// and the component of its kind.
Template BossTemplate(const BossDef& def);
// The bosses' part of the scene: the halves' template under its key.
void BuildBossContent(World& world, const GameData& data);

}  // namespace rg
