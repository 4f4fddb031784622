#pragma once
#include <iosfwd>

#include "app/FrontEndOptions.h"

namespace rg {

class GameSession;

// `railguard sim`: plays the levels with the bot and prints a line per level and a summary (or JSON).
// Returns the exit code: 0 when every level ended, 1 on a setup error, 2 when a level stalled, 3 when
// progress could not be saved (the error is named on `err`).
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);
// The play and the report of RunSim on a session already set up (not yet started).
int PlaySim(GameSession& game, const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rg
