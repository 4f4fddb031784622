#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/math/Vec.h"

namespace rg {

class World;

struct ReplayOptions {
    std::string file;
    std::string dataDir;
    float shotAt = -1;   // game seconds; below 0: no picture
    std::string out;     // the picture's PNG
    bool force = false;  // play a recording made with other data or another build all the same
};

// Draws the world into a PNG of the given size (the software renderer lives with the window's code).
using PictureWriter = std::function<bool(World& world, Vec2 size, const std::string& path, std::ostream& out,
                                         std::ostream& err)>;

// `railguard replay FILE`: plays a recording headless and says whether it reached the same state frame
// for frame. Returns 0 when it did, 1 when the recording or the data cannot be read, 5 when the data or
// the build differs from the recording's (unless forced), 6 when the replay went another way.
int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err,
              const PictureWriter& picture);

}  // namespace rg
