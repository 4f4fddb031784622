#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace rg {

// What `railguard balance` is asked.
struct BalanceOptions {
    std::string dataDir;
    bool dataGiven = false;  // --data was given: the replay commands name the folder too
    std::string levels;      // "A-B" or "A"; empty: every level of the table
    int runs = 50;
    std::string bots = "careful,sloppy";  // one or more, separated by commas
    std::string out = "balance-report";
    uint64_t seed = 1;
    int jobs = 0;                    // threads; 0: one per core
    std::vector<std::string> bands;  // "LEVELS:MIN-MAX", in place of the targets file's for those levels
    std::string targets;             // empty: the data folder's balance.json, when it has one
    bool progress = false;           // a progress bar on the error stream (a terminal)
    std::string commandLine;         // for the report
};

// Plays the levels many times with each bot, writes the report and prints its numbers table. Exit status:
// 0 when every level is within its targets, 2 when one is not (or a run stalled), 1 when the options, the
// data or the targets file are wrong or the report cannot be written.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rg
