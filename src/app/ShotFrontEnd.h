#pragma once
#include <iosfwd>

#include "app/FrontEndOptions.h"

namespace rg {

// `railguard shot`: plays headless with the bot for the given game seconds and saves that frame as a PNG
// drawn by the software renderer (no display needed).
class ShotFrontEnd {
public:
    static int Run(const ShotOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace rg
