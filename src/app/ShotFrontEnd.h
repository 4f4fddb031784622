#pragma once
#include <iosfwd>

#include "app/FrontEndOptions.h"

namespace rg {

class World;

// `railguard shot`: plays headless with the bot for the given game seconds and saves that frame as a PNG
// drawn by the software renderer (no display needed).
class ShotFrontEnd {
public:
    static int Run(const ShotOptions& options, std::ostream& out, std::ostream& err);
    // Draws the world into a PNG of `size` with the software renderer; false with the reason on `err`.
    static bool SavePicture(World& world, Vec2 size, const std::string& path, const char* command,
                            std::ostream& out, std::ostream& err);
};

}  // namespace rg
