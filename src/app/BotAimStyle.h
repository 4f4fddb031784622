#pragma once

namespace rg {

// How a bot player's hand aims: how soon it turns to a new threat, how far off it holds the stick, whether
// it leads a moving threat, whether it lifts the finger between threats and how often it looks away. The
// kinds of BotPlayer differ in these, so that a level's difficulty reads as a range between a careful
// hand and a sloppy one.
struct BotAimStyle {
    double minReactionSeconds = 0;  // game seconds before it turns to a threat it has not aimed at yet
    double maxReactionSeconds = 0;
    float errorDegrees = 0;           // the aim is off by up to this, drawn anew for every threat
    bool leads = false;               // aims where a moving threat will be when the bullets arrive
    bool keepsFinger = false;         // slides to the next threat without lifting the finger
    bool sticky = false;              // stays on its threat while it lives, even when another comes closer
    double lapseChancePerSecond = 0;  // chance, each second of a fight, to look away from the stick
    double minLapseSeconds = 0;
    double maxLapseSeconds = 0;
};

namespace bot_styles {
// Aims at the nearest threat at once, dead on, lifting the finger between threats.
inline constexpr BotAimStyle kNearest{};
// A careful hand: quick to turn, holds the aim close and leads what moves, slides from threat to threat.
inline constexpr BotAimStyle kCareful{0.12, 0.22, 2.0f, true, true, false, 0, 0, 0};
// A sloppy hand: slow to turn, well off the mark, stays on one threat too long and now and then forgets
// the stick for a moment.
inline constexpr BotAimStyle kSloppy{0.35, 0.75, 10.0f, false, false, true, 1.0 / 12, 1.0, 2.5};
}  // namespace bot_styles

// Speed in world units per second at which a leading bot expects its bullets to travel.
inline constexpr float kBotLeadBulletSpeed = 16;

}  // namespace rg
