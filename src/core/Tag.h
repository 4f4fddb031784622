/*
 * Gives the contact tags one shared spelling. Each is a plain character pointer, so == between two
 * of them compares addresses, while a string type compares the text.
 */
#pragma once

namespace rg {

// Contact tags compared by bullets, enemies and effects.
struct Tag {
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* Boss = "Boss";
    static constexpr const char* Booster = "Booster";
    static constexpr const char* Boundary = "Boundary";
    static constexpr const char* BoundaryDestroy = "BoundaryDestroy";
    static constexpr const char* Train = "Train";
    static constexpr const char* CharacterBullet = "CharacterBullet";
    static constexpr const char* HeadGate = "HeadGate";
};

}  // namespace rg
