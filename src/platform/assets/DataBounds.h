#pragma once
#include <string>

namespace rg {

// The range an authored number must lie in for the game to stay playable. Loaders read every number
// against one of the bounds below, so a value that would hang a frame (a billion seeds per kill), stall
// a level (a delay of a million seconds), never die (no health) or overflow an integer product is
// refused with its file, line and field instead of reaching play.
struct Bound {
    double min;
    double max;
    bool minExcluded;  // the minimum itself is refused ("above 0")
    const char* unit;  // named in messages; may be empty

    bool Contains(double v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
    // What is wrong with `v` ("must be above 0 and at most 600 seconds, got 0"), or empty when it fits.
    std::string Problem(double v) const;
    // `v` moved into the range (NaN to the minimum), for a loader that goes on checking after an error.
    double Clamp(double v) const;
};

// A number as messages write it: 1e+12, 0.0001, nan, inf.
std::string FormatNumber(double v);

// Every bound of the data files, named once. Wide enough for any tuning a designer would try; narrow
// enough that products of them (health x rate x boost) stay far inside the int range.
namespace bounds {
// Any number without a narrower bound: finite and of a size the game can compute with.
inline constexpr Bound kAny{-1e6, 1e6, false, ""};
// How many of something: enemies of a level-table entry, seeds of a kill, bullets of a volley, loops.
inline constexpr Bound kCount{0, 1000, false, ""};
inline constexpr Bound kPositiveCount{1, 1000, false, ""};
// The enemies one turn brings, all its entries together.
inline constexpr Bound kTurnEnemies{1, 10000, false, "enemies"};
// Delays, durations and intervals of game time.
inline constexpr Bound kSeconds{0, 600, false, "seconds"};
inline constexpr Bound kPositiveSeconds{0, 600, true, "seconds"};
// A checkpoint's travel time.
inline constexpr Bound kTravelSeconds{1, 3600, false, "seconds"};
// World units; the visible field is about 20 wide and 11 high.
inline constexpr Bound kWorldPosition{-200, 200, false, "world units"};
inline constexpr Bound kWorldDistance{0, 200, false, "world units"};
inline constexpr Bound kPositiveWorldDistance{0, 200, true, "world units"};
inline constexpr Bound kWorldSpeed{0, 1000, true, "world units per second"};
inline constexpr Bound kWorldSpeedOrZero{0, 1000, false, "world units per second"};
// A mass or a gravity factor of a body.
inline constexpr Bound kPhysics{0, 1000, false, ""};
// Canvas units on the 1920x1080 reference canvas.
inline constexpr Bound kCanvasPosition{-10000, 10000, false, "canvas units"};
inline constexpr Bound kCanvasDistance{0, 10000, false, "canvas units"};
inline constexpr Bound kPositiveCanvasDistance{0, 10000, true, "canvas units"};
inline constexpr Bound kCanvasSpeed{0, 100000, true, "canvas units per second"};
// Multipliers of a base value, such as a level-table entry's damage and health rates.
inline constexpr Bound kRate{0.01, 100, false, ""};
// Scale factors of an object.
inline constexpr Bound kScale{0, 100, true, ""};
// A factor that may be 0 (a scenery layer that does not move).
inline constexpr Bound kFactor{0, 100, false, ""};
// A fraction: 0.1 is 10 %.
inline constexpr Bound kFraction{0, 1, false, ""};
// A boost written as a fraction that may pass 100 % or, for a cut, go below 0 (-0.5 halves).
inline constexpr Bound kBoost{-1, 100, false, ""};
// A chance or share in percent units: 10 is 10 %.
inline constexpr Bound kPercent{0, 100, false, "percent"};
// Hit points, damage, coins, prices and experience.
inline constexpr Bound kAmount{0, 1000000, false, ""};
inline constexpr Bound kPositiveAmount{1, 1000000, false, ""};
// Angles in degrees.
inline constexpr Bound kAngle{-720, 720, false, "degrees"};
// Colour channels and alpha.
inline constexpr Bound kColour{0, 1, false, ""};
// Text sizes in points.
inline constexpr Bound kFontSize{0, 1000, true, "points"};
}  // namespace bounds

}  // namespace rg
