#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace rg {

// Checks a data folder with the game's own loaders: every file the game reads, plus the sound recipes
// the front end plays (one for every sound effect).
class Validator {
public:
    // Every problem as "file:line: field: what is wrong"; empty when the folder is good.
    static std::vector<std::string> Check(const std::string& dir);
    // Prints the problems to `err` and returns 1, or says the folder is good on `out` and returns 0.
    static int Run(const std::string& dir, std::ostream& out, std::ostream& err);
};

}  // namespace rg
