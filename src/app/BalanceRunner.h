#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/BalanceStats.h"

namespace rg {

// Plays every level of a range many times, each run a game of its own from a fresh save as a player
// reaching that level has it (ProgressAtLevel), on several threads at once. Each thread makes its own
// session (data, world, store, bot) for every run, so nothing that changes is shared between threads;
// the only shared values are the index of the next run and the count of runs done.
class BalanceRunner {
public:
    struct Plan {
        std::string dataDir;
        std::vector<std::string> bots{"careful"};
        int firstLevel = 1;
        int lastLevel = 1;
        int runs = 1;
        uint64_t seed = 1;  // the runs' seeds are made from it (SeedOf)
        int jobs = 1;       // threads
    };

    // The seed of run `run` (0-based) of `level`: readable as base, level and run.
    static uint64_t SeedOf(uint64_t base, int level, int run) {
        return base * 100000000ull + static_cast<uint64_t>(level) * 10000ull + static_cast<uint64_t>(run);
    }

    // One run, as `railguard sim --start LEVEL --seed SEED --bot BOT` plays it; false with `error` set
    // when the game cannot be set up.
    static bool PlayOne(const std::string& dataDir, const std::string& bot, int level, uint64_t seed,
                        BalanceRun& out, std::string& error);

    // Every run of the plan, ordered by bot, level and run. `progress` is called on the calling thread
    // now and then with the runs done so far. Errors of runs that could not be set up go to `errors`.
    static std::vector<BalanceRun> Run(const Plan& plan,
                                       const std::function<void(int done, int total)>& progress,
                                       std::vector<std::string>& errors);
};

}  // namespace rg
