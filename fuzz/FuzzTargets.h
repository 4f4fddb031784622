#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rg::fuzz {

// One way for hostile bytes into the game: a loader of the data folder, of the save or of a stored
// text, run on one input. The same function serves the fuzzer and the regression test that replays
// every input the fuzzer ever found fault with.
struct Target {
    std::string name;
    // Data files (relative to the data folder) whose contents seed the corpus; may be empty.
    std::vector<std::string> seedFiles;
    // The dictionary of the format's tokens, a file of fuzz/dict.
    std::string dictionary;
    // The loader, for a target of its own; null for a data file's target.
    void (*run)(std::string_view input) = nullptr;
    // A data file's target: the input replaces this file of the data folder and the whole folder loads.
    std::string file;
};

// Every target; the data folder they read and link against is set first.
const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);
// Runs one input. A broken promise of the loader (a refusal without a message, a message without its
// file and line, a write reported done that a reopen does not find) aborts with a description.
void Run(const Target& target, std::string_view input);
void SetDataFolder(const std::string& dir);
const std::string& DataFolder();

}  // namespace rg::fuzz
