#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Vec.h"

namespace rg {

struct GameData;
class World;

// The native sizes of the sprites the game shows at their own size (Image::SetNativeSize), from
// data/sprites.json.
struct SpriteSizes {
    static constexpr const char* kFile = "sprites.json";
    std::vector<std::pair<std::string, Vec2>> sizes;

    // Reads the file into data.spriteSizes; every ability icon and gun icon must have its size.
    static void Load(const std::string& dir, GameData& data, std::vector<std::string>& errors);
    // Tells the world's UI the sizes.
    void Apply(World& world) const;
};

}  // namespace rg
