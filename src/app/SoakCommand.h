#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace rg {

class World;

// What the engine holds alive at one moment: the figures that must come back to their level after
// every level of a long session.
struct LiveCounts {
    size_t objects = 0;  // pooled ones waiting included
    size_t active = 0;   // active in the hierarchy
    size_t routines = 0;
    int tweens = 0;        // playing or waiting (but the music's fade)
    size_t tweenPool = 0;  // tween slots made (the pool only grows)
    size_t heapBytes = 0;  // allocated and not yet freed
    static LiveCounts Of(World& world);
};

struct SoakOptions {
    std::string dataDir;
    int levels = 1000;
    uint64_t seed = 1;
    int reportEvery = 100;  // a line of figures every this many levels (and at the first and last)
    // Levels to play before the routines, the tweens, the heap and the services are taken as the
    // baseline. The objects (pooled and active) and the tween slots grow with the content met so far:
    // their bound is taken after the greater of these levels and half of all.
    int warmUpLevels = 10;
    // How far the heap may rise above the baseline's (bytes) before the memory is called not flat. The
    // heap also holds the run's own record of every level played (a few hundred bytes a level).
    size_t heapAllowance = 16u << 20;
    // How far the objects may grow past where they settled (a pool adds an object when all of its own are
    // out, so its size follows the busiest fight met so far and still creeps up now and then: the gun's
    // impacts most, a volley into a crowd shows well over a hundred at once; an unlocked gun
    // adds its button). A leak grows level after level and passes any such margin in a long run.
    double poolAllowance = 0.25;
    // How far what the services must drain (answers due, pending notifications, sounds playing) may stand
    // above the baseline's as a level starts.
    size_t serviceSlack = 8;
    // With every line of figures, the objects each pool has made (and how many are out), by pool.
    bool perPool = false;
};

// `railguard soak`: many levels on the fixed clock with a careless player (RandomInputBot) from an empty
// save; as every level starts, the engine's routines and tweens must be back at the baseline, no pooled
// object out, the heap flat, what the sound and the outside services hold (ServiceHoldings) within its cap or
// back near the baseline, and from half-way on its objects (active ones, which unlocks add to, and pooled
// ones) and tween slots within a bound of where they settled. Returns 0 when they are, 2 when a level
// stalled, 4 when a figure broke its bound (each named on `err`), 1 on a setup error.
int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rg
