#pragma once
#include <iosfwd>

#include "app/FrontEndOptions.h"

namespace rg {

// `railguard sim`: plays the levels with the bot and prints a line per level and a summary (or JSON).
// Returns the exit code: 0 when every level ended, 2 when one stalled, 1 on a setup error.
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rg
