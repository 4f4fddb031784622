#pragma once

namespace rg {

// Numbers shared by the whole game.
struct Common {
    // World units per second at which the scenery, seeds, eggs and the station pass the travelling train.
    static constexpr float BaseSpeedMove = 7.0f;
    // Half-width of the random jitter of an enemy's scale.
    static constexpr float OffsetScaleEnemy = 0.1f;
    // World x of the right screen border.
    static constexpr float RightBorderX = 9.2f;
};

}  // namespace rg
